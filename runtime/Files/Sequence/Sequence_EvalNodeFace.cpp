// Evaluation nodes as scripts see them. A write leaves marks for the evaluator: override flags for the
// origin and image values, parameter-mask bits for the matrix, colours and text spacings.

#include "Files/Sequence/Sequence.h"
#include "Files/Sequence/Sequence_PropertyRules.h"
#include "Files/Value/Array.h"
#include "Files/Value/Error.h"

namespace {

// One slot shared by all nodes: EvalNode_InstallFace passes its address for each node it sets up.
WZObjectBase* s_prototype = nullptr;

// Parameter kinds, the bit numbers of the parameter mask.
constexpr int PARAMETER_ROTATION = 8;
// These are bit positions, not masks, and must be shifted before use: 9 stands for 1 << 9, which
// is 512.
constexpr int PARAMETER_COLOUR_ADD = 9;
constexpr int PARAMETER_COLOUR_MULTIPLY = 10;
constexpr int PARAMETER_POSITION = 14;
constexpr int PARAMETER_SCALE = 15;
// One bit serves both frameSizeX and frameSizeY, so the mask can't tell which of the two was
// written.
constexpr int PARAMETER_FRAME_SIZE = 20;
constexpr int PARAMETER_CHARACTER_SPACING = 21;
constexpr int PARAMETER_LINE_SPACING = 22;
constexpr int PARAMETER_PARAGRAPH_SPACING = 23;

// The script's colour array is the stored floats 3, 0, 1, 2.
constexpr int COLOUR_ORDER[4] = {3, 0, 1, 2};

// The property functions receive the node as a CInstance pointer and reach its fields through
// this.
TrackEvalNode* NodeOf(CInstance* self) { return Sequence_Self<TrackEvalNode>(self); }

// An array of exactly count elements with storage, or null.
const RefDynamicArrayOfRValue* ArrayOf(const RValue& value, int count)
{
    // The length must match exactly: for a matrix, 15 or 17 elements are refused just like a value
    // that isn't an array. The pointer returned still belongs to the value, so callers read it at
    // once and don't keep it.
    if (value.Kind() != VALUE_ARRAY || value.pRefArray == nullptr || value.pRefArray->length != count
        || value.pRefArray->items == nullptr)
        return nullptr;
    return value.pRefArray;
}

// Setter for a value that feeds the node's matrix. Setters get the new value in args[0] and the
// array index in args[1], while getters get the index in args[0]. Override is the flag to leave
// behind, and 0 leaves none.
template <float TrackEvalNode::*Field, uint8_t Override>
void SetTransform(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    if (Sequence_RefuseIndex(args[1]))
        return;
    TrackEvalNode* node = NodeOf(self);
    node->*Field = static_cast<float>(args[0].ToReal());
    // Flags add up and are not cleared here: writing xorigin (1) and then yorigin (2) leaves 3.
    node->overrideFlags |= Override;
    // Has to come after the field is stored, so that the matrix is rebuilt with the new value.
    node->RebuildMatrix();
}

// As SetTransform, but for values such as gain or imageindex that need no matrix rebuild.
template <float TrackEvalNode::*Field, uint8_t Override>
void SetPlain(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    if (Sequence_RefuseIndex(args[1]))
        return;
    NodeOf(self)->*Field = static_cast<float>(args[0].ToReal());
    NodeOf(self)->overrideFlags |= Override;
}

// Without an index the script gets an array built from the 16 floats, so changing that array later
// doesn't change the node. With an index it gets the one element as a real.
void GetMatrix(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    const float* matrix = NodeOf(self)->matrix;
    const int index = Sequence_IndexOf(args[0]);
    if (index != ARRAY_INDEX_NONE) {
        // The cast lets one comparison catch both ends: a negative index such as -3 turns into
        // 4294967293 and is refused like 16.
        if (static_cast<uint32_t>(index) > 15)
            Error_Raise("trying to access index %d from an array with 16 elements", index);
        else
            result = static_cast<double>(matrix[index]);
        return;
    }
    Sequence_RealArray(result, std::vector<double>(matrix, matrix + 16));
}

// Takes one element or a whole array. Only the matrix is written: posx, rotation, scalex and the
// like keep their values and may no longer agree with it.
void SetMatrix(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    TrackEvalNode* node = NodeOf(self);
    if (Sequence_IndexOf(args[1]) != ARRAY_INDEX_NONE) {
        const int32_t index = args[1].ToInt32();
        if (static_cast<uint32_t>(index) > 15) {
            Error_Raise("Trying to access index %d from an array with 16 elements", index);
            return;
        }
        node->matrix[index] = static_cast<float>(args[0].ToReal());
    } else {
        // Checked before the first element is written, so a refused value leaves both the matrix
        // and the mask as they were.
        const RefDynamicArrayOfRValue* array = ArrayOf(args[0], 16);
        if (array == nullptr) {
            Error_Raise("Invalid array passed to matrix property");
            return;
        }
        for (int i = 0; i < 16; ++i)
            node->matrix[i] = static_cast<float>(array->items[i].ToReal());
    }
    // A matrix carries rotation, position and scale together, so all three bits are set even when
    // one element was written: 256 + 16384 + 32768 = 49408.
    node->parameterMask |= (1 << PARAMETER_ROTATION) | (1 << PARAMETER_POSITION) | (1 << PARAMETER_SCALE);
}

// The template parameter picks which of the node's four-float colours is read. An index counts in
// script order, so index 0 reads stored float 3 and index 1 reads stored float 0.
template <float (TrackEvalNode::*Colour)[4]>
void GetColour(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    const float* colour = NodeOf(self)->*Colour;
    const int index = Sequence_IndexOf(args[0]);
    if (index != ARRAY_INDEX_NONE) {
        if (static_cast<uint32_t>(index) > 3)
            Error_Raise("trying to access index %d from an array with 4 elements", index);
        else
            result = static_cast<double>(colour[COLOUR_ORDER[index]]);
        return;
    }
    // Reordered in the same way as single reads, so element i of the array equals what reading
    // index i gives.
    std::vector<double> elements;
    for (const int stored : COLOUR_ORDER)
        elements.push_back(colour[stored]);
    Sequence_RealArray(result, elements);
}

// Accepts one element, an array of four, or a packed whole number. Parameter selects both the mask
// bit and the property name in the error text.
template <float (TrackEvalNode::*Colour)[4], int Parameter>
void SetColour(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    TrackEvalNode* node = NodeOf(self);
    float* colour = node->*Colour;
    if (Sequence_IndexOf(args[1]) != ARRAY_INDEX_NONE) {
        const int32_t index = args[1].ToInt32();
        if (static_cast<uint32_t>(index) > 3)
            Error_Raise("Trying to access index %d from an array with 4 elements", index);
        else
            colour[COLOUR_ORDER[index]] = static_cast<float>(args[0].ToReal());
        return;
    }
    // Filled in script order and copied to the node only when all four are known, so a refused
    // array leaves the colour unchanged.
    float elements[4];
    if (args[0].Kind() == VALUE_ARRAY) {
        const RefDynamicArrayOfRValue* array = ArrayOf(args[0], 4);
        if (array == nullptr) {
            Error_Raise(Parameter == PARAMETER_COLOUR_ADD ? "Invalid array passed to colorAdd property"
                                                          : "Invalid array passed to colorMultiply property");
            return;
        }
        for (int i = 0; i < 4; ++i)
            elements[i] = static_cast<float>(array->items[i].ToReal());
    } else {
        // Colours above 0x7FFFFFFF are written as reals: the low 32 bits of the whole number.
        const auto packed = static_cast<uint32_t>(args[0].ToInt64());
        // Takes the bytes from the highest down and scales 0..255 to 0..1. For 0x80FF0000 the
        // elements are 128/255 (about 0.502), 1, 0 and 0, and the loop below stores them in floats
        // 3, 0, 1 and 2.
        for (int i = 0; i < 4; ++i)
            elements[i] = static_cast<float>((packed >> (24 - 8 * i)) & 0xFF) / 255.0f;
    }
    for (int i = 0; i < 4; ++i)
        colour[COLOUR_ORDER[i]] = elements[i];
    node->parameterMask |= 1 << Parameter;
}

// A node may have no track; it then matches no type, and the getters built on this answer as for a
// track of another type.
bool OfType(const TrackEvalNode* node, int32_t type) { return node->track != nullptr && node->track->type == type; }

// Getter for an id that has meaning on one track type only. On a node of another type it answers
// -1, whatever the field happens to hold.
template <int32_t TrackEvalNode::*Field, int32_t Type>
void GetKindValue(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    if (!Sequence_RefuseIndex(args[0]))
        result = OfType(NodeOf(self), Type) ? static_cast<double>(NodeOf(self)->*Field) : -1.0;
}

// On a node that isn't for a sequence track, null is handed on in place of the stored pointer, as
// the sequenceID row answers -1 there.
void GetNestedSequence(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    if (!Sequence_RefuseIndex(args[0]))
        Sequence_SetObjectOrNone(result, OfType(NodeOf(self), TRACK_SEQUENCE) ? NodeOf(self)->sequence : nullptr);
}

template <float TrackEvalNode::*Field>
void GetTextValue(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    if (!Sequence_RefuseIndex(args[0]))
        result = OfType(NodeOf(self), TRACK_TEXT) ? static_cast<double>(NodeOf(self)->*Field) : -1.0;
}

// Ignored unless the node's track is a text track.
template <float TrackEvalNode::*Field, int Parameter>
void SetTextValue(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    // A write on a node of another type is dropped without an error, so a script notices only by
    // reading -1 back.
    if (Sequence_RefuseIndex(args[1]) || !OfType(NodeOf(self), TRACK_TEXT))
        return;
    NodeOf(self)->*Field = static_cast<float>(args[0].ToReal());
    // Marks the value for the evaluator through the parameter mask; no override flag and no matrix
    // rebuild are involved, unlike the origin setters.
    NodeOf(self)->parameterMask |= 1 << Parameter;
}

void GetTrack(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    if (!Sequence_RefuseIndex(args[0]))
        Sequence_SetObjectOrNone(result, NodeOf(self)->track);
}

void GetParent(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    if (!Sequence_RefuseIndex(args[0]))
        Sequence_SetObjectOrNone(result, NodeOf(self)->parent);
}

// Passes the index on to Sequence_GetList instead of refusing it, since this property is a list.
// The list is built from firstChild at each read.
void GetChildren(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    Sequence_GetList(result, args[0], EvalNode_List(NodeOf(self)->firstChild));
}

// The row macros name a field once and use it for getter and setter alike, so the two can't end up
// on different fields. The last argument here is an override flag, used as a mask, and not a bit
// number.
#define TRANSFORM_ROW(name, field, flag)                                                                              \
    Sequence_Row(name, Sequence_GetFloat<TrackEvalNode, &TrackEvalNode::field>, SetTransform<&TrackEvalNode::field, flag>)
#define PLAIN_ROW(name, field, flag)                                                                                  \
    Sequence_Row(name, Sequence_GetFloat<TrackEvalNode, &TrackEvalNode::field>, SetPlain<&TrackEvalNode::field, flag>)
// The last argument here is a PARAMETER_ bit number, which SetColour shifts itself; passing an
// already shifted mask would mark the wrong bit.
#define COLOUR_ROW(name, field, parameter)                                                                            \
    Sequence_Row(name, GetColour<&TrackEvalNode::field>, SetColour<&TrackEvalNode::field, parameter>)
// The null in the setter's place means these rows supply no function for writing.
#define KIND_ROW(name, field, type) Sequence_Row(name, GetKindValue<&TrackEvalNode::field, type>, nullptr)
#define TEXT_ROW(name, field, parameter)                                                                              \
    Sequence_Row(name, GetTextValue<&TrackEvalNode::field>, SetTextValue<&TrackEvalNode::field, parameter>)

}  // namespace

void EvalNode_InstallFace(TrackEvalNode* node)
{
    // Static, so the table is built once and outlives the call. Both spellings of each colour name
    // have a row on the same field, so a write through one is seen through the other.
    static const NativePropertyRow rows[] = {
        TRANSFORM_ROW("posx", posx, 0),
        TRANSFORM_ROW("posy", posy, 0),
        TRANSFORM_ROW("rotation", rotation, 0),
        TRANSFORM_ROW("scalex", scalex, 0),
        TRANSFORM_ROW("scaley", scaley, 0),
        TRANSFORM_ROW("xorigin", xorigin, 1),
        TRANSFORM_ROW("yorigin", yorigin, 2),
        PLAIN_ROW("gain", gain, 0),
        PLAIN_ROW("pitch", pitch, 0),
        PLAIN_ROW("falloff", falloff, 0),
        PLAIN_ROW("imageindex", imageIndex, 8),
        PLAIN_ROW("imagespeed", imageSpeed, 4),
        Sequence_Row("matrix", GetMatrix, SetMatrix),
        COLOUR_ROW("colormultiply", colourMultiply, PARAMETER_COLOUR_MULTIPLY),
        COLOUR_ROW("colourmultiply", colourMultiply, PARAMETER_COLOUR_MULTIPLY),
        COLOUR_ROW("coloradd", colourAdd, PARAMETER_COLOUR_ADD),
        COLOUR_ROW("colouradd", colourAdd, PARAMETER_COLOUR_ADD),
        KIND_ROW("spriteIndex", spriteIndex, TRACK_GRAPHIC),
        KIND_ROW("emitterIndex", emitterIndex, TRACK_AUDIO),
        KIND_ROW("soundIndex", soundIndex, TRACK_AUDIO),
        KIND_ROW("instanceID", instanceId, TRACK_INSTANCE),
        KIND_ROW("sequenceID", sequenceId, TRACK_SEQUENCE),
        Sequence_Row("sequence", GetNestedSequence, nullptr),
        TEXT_ROW("frameSizeX", frameSizeX, PARAMETER_FRAME_SIZE),
        TEXT_ROW("frameSizeY", frameSizeY, PARAMETER_FRAME_SIZE),
        TEXT_ROW("characterSpacing", characterSpacing, PARAMETER_CHARACTER_SPACING),
        TEXT_ROW("lineSpacing", lineSpacing, PARAMETER_LINE_SPACING),
        TEXT_ROW("paragraphSpacing", paragraphSpacing, PARAMETER_PARAGRAPH_SPACING),
        Sequence_Row("track", GetTrack, nullptr),
        Sequence_Row("parent", GetParent, nullptr),
        Sequence_Row("activeTracks", GetChildren, nullptr),
    };
    // The count is written by hand and must equal the number of rows above, 31 now; change both
    // together, since a larger count would read past the table and a smaller one would drop its
    // last rows.
    node->SetupNativeClass(&s_prototype, "SequenceEvalNode", "SequenceEvalNodePrototype", rows, 31);
}
