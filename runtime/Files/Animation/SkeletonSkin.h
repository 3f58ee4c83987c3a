#pragma once
// CSkeletonSkin: a skin built by a script from other skins (skeleton_skin_create), as a collectable
// object of kind 23 that owns its skin. A skeleton state that shows it holds it: the first hold roots it
// in the collector, the last release lets it go again (then the script's references alone keep it).

#include <memory>

#include "Files/Animation/Skeleton_Data.h"
#include "Files/Base/Object.h"

class CSkeletonSkin : public WZObjectBase {
public:
    explicit CSkeletonSkin(std::unique_ptr<skeleton::Skin> owned);

    void Free(uint32_t flags) override;
    void FreeOnGCThread(uint32_t flags, GCDeferredList* deferred) override;

    void Hold();
    void Release();
    const skeleton::Skin* Skin() const { return m_skin.get(); }

private:
    std::unique_ptr<skeleton::Skin> m_skin;
    int m_useCount = 0;
};
