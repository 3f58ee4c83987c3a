// Curves, channels and points as scripts see them. Every setter but a list's moves the object's
// change stamp on; a point's "posx" and "value" mark the point changed, so the channel resamples.

#include "Files/Sequence/AnimCurve_Faces.h"

#include "Files/Code/Arguments.h"
#include "Files/Sequence/AnimCurve.h"
#include "Files/Sequence/Sequence_PropertyRules.h"
#include "Files/Value/Error.h"

namespace {

// Connects curves, channels and points to the properties scripts read and write. Each install
// function hands SetupNativeClass a table of getters and setters, together with a prototype
// pointer shared by all objects of that type. A getter finds the index in args[0], while a setter
// finds the value in args[0] and the index in args[1]. Setters refuse bad input before they touch
// the object, and finish by noting the change on it.
WZObjectBase* s_curvePrototype = nullptr;
WZObjectBase* s_channelPrototype = nullptr;
WZObjectBase* s_pointPrototype = nullptr;

// Serves curves and channels alike, as both keep their text in a member called name.
template <typename T>
void GetName(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    if (!Sequence_RefuseIndex(args[0]))
        RValue::SetString(&result, Sequence_Self<T>(self)->name.Get());
}

void SetCurveName(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    // The index is tested before anything is written, so a refused call leaves both the name and
    // the stamp as they were.
    if (Sequence_RefuseIndex(args[1]))
        return;
    CAnimCurve* curve = Sequence_Self<CAnimCurve>(self);
    curve->name.Set(WZGS(args, 0));
    curve->NoteEdit();
}

void SetChannelName(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    if (Sequence_RefuseIndex(args[1]))
        return;
    CAnimCurveChannel* channel = Sequence_Self<CAnimCurveChannel>(self);
    channel->name.Set(WZGS(args, 0));
    // A new name does not alter the samples, but marking the channel moves its stamp. A rebuild
    // still owed for an earlier change is therefore done first, while it can be told apart from
    // this one.
    if (channel->NeedsRebuild())
        channel->BuildCache();
    channel->MarkChanged();
}

// A list read with an index answers "Trying to access entry %d in an array with %d elements".
template <typename T>
void GetChildList(RValue& result, const RValue& indexArgument, const std::vector<T*>& children)
{
    const int index = Sequence_IndexOf(indexArgument);
    // ARRAY_INDEX_NONE means that the whole list was asked for, so it must be let through before
    // the range test. With two entries, index 1 passes and index 5 raises the error.
    if (index != ARRAY_INDEX_NONE && (index < 0 || index >= static_cast<int>(children.size()))) {
        Error_Raise("Trying to access entry %d in an array with %d elements", index, static_cast<int>(children.size()));
        return;
    }
    // A vector of T* does not convert to a vector of base pointers, so a temporary one is built
    // element by element. The object's own vector is not handed out.
    Sequence_GetList(result, indexArgument, std::vector<WZObjectBase*>(children.begin(), children.end()));
}

void GetChannels(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    GetChildList(result, args[0], Sequence_Self<CAnimCurve>(self)->channels);
}

void SetChannels(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    if (Sequence_IndexOf(args[1]) != ARRAY_INDEX_NONE) {
        Error_Raise("Can't currently set an individual element of the channels property");
        return;
    }
    // The whole array is checked before the curve is touched. An array holding a channel and then
    // a point reports entry 1, and the curve keeps the channels it had.
    const auto objects = Sequence_ObjectList(args[0], OBJECT_KIND_ANIM_CURVE_CHANNEL,
        "Invalid array passed to channels property",
        "Entry %d in array passed to channels property is not an animation curve channel");
    if (!objects)
        return;
    CAnimCurve* curve = Sequence_Self<CAnimCurve>(self);
    std::vector<CAnimCurveChannel*> channels;
    for (WZObjectBase* object : *objects) {
        // Null entries are dropped and later ones move up, so a, null, b becomes a, b. The cast
        // relies on the kind check made by Sequence_ObjectList.
        if (object != nullptr)
            channels.push_back(static_cast<CAnimCurveChannel*>(object));
    }
    curve->SetChannels(std::move(channels));
    curve->NoteEdit();
}

// Changing how a channel samples empties its cache.
template <int32_t CAnimCurveChannel::*Field>
void SetSampling(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    if (Sequence_RefuseIndex(args[1]))
        return;
    CAnimCurveChannel* channel = Sequence_Self<CAnimCurveChannel>(self);
    channel->*Field = args[0].ToInt32();
    // The type and the iteration count decide how many samples there are and where they lie, so
    // samples taken under the old setting cannot be kept.
    channel->samples.clear();
    channel->MarkChanged();
}

void GetPoints(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    GetChildList(result, args[0], Sequence_Self<CAnimCurveChannel>(self)->points);
}

void SetPoints(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    if (Sequence_IndexOf(args[1]) != ARRAY_INDEX_NONE) {
        Error_Raise("Can't currently set an individual element of the points property");
        return;
    }
    const auto objects = Sequence_ObjectList(args[0], OBJECT_KIND_CURVE_POINT, "Invalid array passed to points property",
        "Entry %d in array passed to points property is not a point");
    // An empty answer means the array was refused, and the channel's points must then stay as they
    // are.
    if (!objects)
        return;
    CAnimCurveChannel* channel = Sequence_Self<CAnimCurveChannel>(self);
    std::vector<CCurvePoint*> points;
    for (WZObjectBase* object : *objects) {
        if (object != nullptr)
            points.push_back(static_cast<CCurvePoint*>(object));
    }
    channel->SetPoints(std::move(points));
    channel->MarkChanged();
}

// The field is a template argument, so "posx" and "value" each get a plain function that fits a
// property row.
template <float CCurvePoint::*Field>
void SetPointField(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    if (Sequence_RefuseIndex(args[1]))
        return;
    CCurvePoint* point = Sequence_Self<CCurvePoint>(self);
    // A real is read straight from val and other kinds are converted. Either way the number is
    // narrowed to a float, so a script may read back a slightly different value than it wrote.
    point->*Field = static_cast<float>(args[0].Kind() == VALUE_REAL ? args[0].val : args[0].ToReal());
    point->MarkChanged();
}

}  // namespace

void AnimCurve_InstallFace(CAnimCurve* curve)
{
    // Static, so the table is built on the first call and reused for every later curve.
    static const NativePropertyRow rows[] = {
        Sequence_Row("name", GetName<CAnimCurve>, SetCurveName),
        Sequence_Row("channels", GetChannels, SetChannels),
    };
    curve->SetupNativeClass(&s_curvePrototype, "AnimationCurve", "AnimationCurvePrototype", rows, 2);
}

void AnimCurveChannel_InstallFace(CAnimCurveChannel* channel)
{
    static const NativePropertyRow rows[] = {
        Sequence_Row("name", GetName<CAnimCurveChannel>, SetChannelName),
        Sequence_Row("type", Sequence_GetInt<CAnimCurveChannel, &CAnimCurveChannel::type>,
            SetSampling<&CAnimCurveChannel::type>),
        Sequence_Row("iterations", Sequence_GetInt<CAnimCurveChannel, &CAnimCurveChannel::iterations>,
            SetSampling<&CAnimCurveChannel::iterations>),
        Sequence_Row("points", GetPoints, SetPoints),
    };
    // The last argument is the number of rows in the table, and must change with it when a
    // property is added or removed.
    channel->SetupNativeClass(
        &s_channelPrototype, "AnimationCurveChannel", "AnimationCurveChannelPrototype", rows, 4);
}

void CurvePoint_InstallFace(CCurvePoint* point)
{
    // The handle offsets inX, inY, outX and outY have no rows, so this table gives scripts only
    // the position and the value.
    static const NativePropertyRow rows[] = {
        Sequence_Row("posx", Sequence_GetFloat<CCurvePoint, &CCurvePoint::posx>, SetPointField<&CCurvePoint::posx>),
        Sequence_Row("value", Sequence_GetFloat<CCurvePoint, &CCurvePoint::value>, SetPointField<&CCurvePoint::value>),
    };
    point->SetupNativeClass(&s_pointPrototype, "CurvePoint", "CurvePointPrototype", rows, 2);
}
