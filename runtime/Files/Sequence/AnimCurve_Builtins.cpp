// The animation-curve built-ins.

#include <cstring>

#include "Files/Code/Arguments.h"
#include "Files/Sequence/AnimCurve.h"
#include "Files/Sequence/Sequence_BuiltinRules.h"
#include "Files/Sequence/Sequence_Builtins.h"
#include "Files/Sequence/Sequence_Manager.h"
#include "Files/Sequence/Sequence_PropertyRules.h"
#include "Files/Value/Error.h"

namespace {

// Script functions that create, destroy, find and evaluate animation curves and make loose
// channels and points. Create, destroy and exists pass the manager's functions and the texts below
// to shared asset helpers, while the others check their own arguments. The functions that look
// things up write a fallback into the result first, so an early return leaves a defined answer
// whether or not an error was raised. A curve may be given as a struct or as an id, and
// CurveArgument turns either into a pointer that its callers test for null.
constexpr AssetBuiltinTexts CURVE_TEXTS = {"animcurve_create() - could not create new curve",
    "animcurve_destroy() - requires a curve ID or object", "animcurve_destroy() - specified curve not valid",
    "animcurve_destroy() - can't delete a curve created in the IDE",
    "animcurve_exists() - requires an animcurve ID or struct"};

// A curve struct or a curve id; null when neither names a curve.
CAnimCurve* CurveArgument(const RValue& value)
{
    // The cast relies on the kind passed here: a struct of another kind comes back as null, not as
    // a curve.
    if (value.Kind() == VALUE_OBJECT)
        return static_cast<CAnimCurve*>(Sequence_ObjectOfKind(value, OBJECT_KIND_ANIM_CURVE));
    // Any value that is not an object is read as an id, so the real 3.0 looks up curve 3.
    return AnimCurveManager::GetCurve(value.ToInt32());
}

template <typename T>
void NewObject(RValue& result)
{
    Sequence_SetObjectOrNone(result, new T());
}

}  // namespace

void F_Animcurve_Create(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    AssetBuiltin_Create(result, AnimCurveManager::CreateCurve(), CURVE_TEXTS);
}

void F_Animcurve_Destroy(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // CurveArgument is handed over as the lookup, so a curve can be destroyed by struct or by id,
    // as it can be fetched.
    AssetBuiltin_Destroy<CAnimCurve>(result, argc, args, CURVE_TEXTS, CurveArgument, AnimCurveManager::FreeCurve);
}

void F_Animcurve_Exists(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    AssetBuiltin_Exists(result, argc, args, CURVE_TEXTS, OBJECT_KIND_ANIM_CURVE, AnimCurveManager::ContainsCurve,
        AnimCurve_Exists);
}

void F_Animcurve_Get(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (argc != 1) {
        Error_Raise("animcurve_get() - requires a curve ID");
        return;
    }
    CAnimCurve* curve = CurveArgument(args[0]);
    if (curve == nullptr) {
        Error_Raise("animcurve_get() - specified curve not valid");
        return;
    }
    // An id and a struct both end here, so the script gets the curve struct whichever it passed.
    Sequence_SetObjectOrNone(result, curve);
}

void F_Animcurve_Get_Channel(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (argc != 2) {
        Error_Raise("animcurve_get_channel() - wrong number of arguments");
        return;
    }
    CAnimCurve* curve = CurveArgument(args[0]);
    // A struct that is no curve raises an error, but an id that names none falls to the next check
    // and quietly answers -1. This test must come first, or both would be silent.
    if (args[0].Kind() == VALUE_OBJECT && curve == nullptr) {
        Error_Raise("animcurve_get_channel() - invalid object specified as curve object (either null or wrong type)");
        return;
    }
    if (curve == nullptr)
        return;
    // The first channel with the name wins and empty slots are skipped. An unknown name answers -1
    // without an error, and the return after the loop keeps the string from being read as an
    // index.
    if (args[1].Kind() == VALUE_STRING) {
        const char* name = RValue::GetText(&args[1]);
        for (CAnimCurveChannel* channel : curve->channels) {
            if (channel != nullptr && channel->name.Is(name)) {
                Sequence_SetObjectOrNone(result, channel);
                return;
            }
        }
        return;
    }
    const int32_t index = args[1].ToInt32();
    // The size is cast to a signed type so that both tests compare signed numbers. With three
    // channels 0 to 2 pass, while -1 and 3 raise the error.
    if (index < 0 || index >= static_cast<int32_t>(curve->channels.size())) {
        Error_Raise("animcurve_get_channel() - specified channel index out of range");
        return;
    }
    if (curve->channels[static_cast<size_t>(index)] == nullptr) {
        Error_Raise("animcurve_get_channel() - specified channel is invalid");
        return;
    }
    Sequence_SetObjectOrNone(result, curve->channels[static_cast<size_t>(index)]);
}

void F_Animcurve_Get_Channel_Index(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (argc != 2) {
        Error_Raise("animcurve_get_channel_index() - wrong number of arguments");
        return;
    }
    const CAnimCurve* curve = CurveArgument(args[0]);
    // Stricter than animcurve_get_channel(): an id that names no curve is an error here too.
    if (curve == nullptr) {
        Error_Raise("animcurve_get_channel_index() - specified curve not valid");
        return;
    }
    if (args[1].Kind() != VALUE_STRING) {
        Error_Raise("animcurve_get_channel_index() - channel name must be a string");
        return;
    }
    const char* name = RValue::GetText(&args[1]);
    for (size_t i = 0; i < curve->channels.size(); ++i) {
        if (curve->channels[i] != nullptr && curve->channels[i]->name.Is(name)) {
            // Empty slots are skipped but still counted, so the answer is a position in the list
            // itself and can be given to animcurve_get_channel(). With an empty slot 0 and "a"
            // after it, "a" answers 1.
            result = static_cast<double>(i);
            return;
        }
    }
}

void F_Animcurve_Channel_Evaluate(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // The fallback is 0 here, not the -1 of the lookups.
    result = 0.0;
    if (argc != 2) {
        Error_Raise("animcurvechannel_evaluate() - wrong number of arguments");
        return;
    }
    auto* channel = static_cast<CAnimCurveChannel*>(Sequence_ObjectOfKind(args[0], OBJECT_KIND_ANIM_CURVE_CHANNEL));
    if (channel == nullptr) {
        Error_Raise("animcurvechannel_evaluate() - first parameter is not valid animation curve channel");
        return;
    }
    result = static_cast<double>(channel->Evaluate(WZGF(args, 1)));
}

void F_Animcurve_Channel_New(RValue& result, CInstance*, CInstance*, int, RValue*) { NewObject<CAnimCurveChannel>(result); }

void F_Animcurve_Point_New(RValue& result, CInstance*, CInstance*, int, RValue*) { NewObject<CCurvePoint>(result); }
