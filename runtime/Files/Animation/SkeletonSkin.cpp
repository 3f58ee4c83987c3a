/*
 * Puts a script-built skin under the collector: construction registers the object, and either way
 * of freeing it runs the base clean-up before the delete.
 */
#include "Files/Animation/SkeletonSkin.h"

#include "Files/Base/GC.h"

CSkeletonSkin::CSkeletonSkin(std::unique_ptr<skeleton::Skin> owned)
    : WZObjectBase(0, VALUE_UNSET), m_skin(std::move(owned))
{
    GC_RegisterObject(this);
    objectKind = OBJECT_KIND_SKELETON_SKIN;
}

void CSkeletonSkin::Free(uint32_t flags)
{
    WZObjectBase::Free(flags);
    delete this;
}

void CSkeletonSkin::FreeOnGCThread(uint32_t flags, GCDeferredList* deferred)
{
    WZObjectBase::FreeOnGCThread(flags, deferred);
    delete this;
}

void CSkeletonSkin::Hold()
{
    if (m_useCount++ == 0 && g_GCEnabled)
        GC_AddRoot(this);
}

void CSkeletonSkin::Release()
{
    // A release without a matching hold changes nothing, so the count never drops below zero.
    if (m_useCount > 0 && --m_useCount == 0 && g_GCEnabled)
        GC_RemoveRoot(this);
}
