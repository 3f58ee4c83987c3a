/*
 * Lets scripts work on paths by number: a handler takes its path number from args[0], converts the
 * other arguments with WZGI32, WZGF or WZGB, and passes them to a CPath method or to one of the
 * Path_ functions. Handlers that read a CPath go through Answer, which supplies a fallback when
 * the lookup gives null. Those that change one mostly go through Edit, which then does nothing.
 * Append, assign, duplicate and delete report failure with Error_Raise instead.
 * Path_RegisterBuiltins must run before scripts can find these functions by name.
 */
#include "Files/Path/Path_Builtins.h"

#include "Files/Code/Arguments.h"
#include "Files/Path/Path_Main.h"
#include "Files/Value/Error.h"

namespace {

// May give null, so Answer, Edit and F_Path_Append each test the pointer before using it.
CPath* PathOf(RValue* args) { return Path_Get(WZGI32(args, 0)); }

// A reading of the path in args[0]; the fallback for no path.
template <typename Read>
void Answer(RValue& result, RValue* args, double fallback, Read read)
{
    // Held as const, so a reading passed to Answer can call only const methods and cannot change
    // the path.
    const CPath* path = PathOf(args);
    // The cast lets one template serve int and float readings alike. For coordinates a fallback of
    // -1 is also a possible real value, so a script that must tell the two apart needs
    // path_exists.
    result = path != nullptr ? static_cast<double>(read(*path)) : fallback;
}

// A change of the path in args[0]; nothing for no path.
template <typename Change>
void Edit(RValue* args, Change change)
{
    if (CPath* path = PathOf(args))
        change(*path);
}

}  // namespace

void F_Path_Exists(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = Path_Exists(WZGI32(args, 0)) ? 1.0 : 0.0;
}

void F_Path_Get_Name(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // Bypasses Answer because the result is a string, while Answer produces numbers.
    RValue::SetString(&result, Path_GetName(WZGI32(args, 0)));
}

void F_Path_Get_Length(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    Answer(result, args, -1.0, [](const CPath& path) { return path.GetLength(); });
}

void F_Path_Get_Kind(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    Answer(result, args, -1.0, [](const CPath& path) { return path.GetKind(); });
}

void F_Path_Get_Closed(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // The fallback is 0 here, not -1, so a missing path reads the same as an open one.
    Answer(result, args, 0.0, [](const CPath& path) { return path.GetClosed() ? 1 : 0; });
}

void F_Path_Get_Precision(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    Answer(result, args, -1.0, [](const CPath& path) { return path.GetPrecision(); });
}

void F_Path_Get_Number(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // Counts the user points, not the computed ones: a smooth path with three points answers 3
    // however finely it is subdivided.
    Answer(result, args, -1.0, [](const CPath& path) { return path.GetNumberOfPoints(); });
}

void F_Path_Get_Point_X(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // The index is not checked here. On an existing path GetPoint answers {0, 0, 1} for a bad
    // index, so path_get_point_x gives 0 there but -1 when the path itself is missing.
    const int n = WZGI32(args, 1);
    Answer(result, args, -1.0, [n](const CPath& path) { return path.GetPoint(n).x; });
}

void F_Path_Get_Point_Y(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const int n = WZGI32(args, 1);
    Answer(result, args, -1.0, [n](const CPath& path) { return path.GetPoint(n).y; });
}

void F_Path_Get_Point_Speed(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const int n = WZGI32(args, 1);
    Answer(result, args, -1.0, [n](const CPath& path) { return path.GetPoint(n).speed; });
}

void F_Path_Get_X(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // Needs no range check, because GetPosition clamps it to 0..1: a script passing 7 gets the end
    // of the path.
    const float fraction = WZGF(args, 1);
    Answer(result, args, -1.0, [fraction](const CPath& path) { return path.GetX(fraction); });
}

void F_Path_Get_Y(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const float fraction = WZGF(args, 1);
    Answer(result, args, -1.0, [fraction](const CPath& path) { return path.GetY(fraction); });
}

void F_Path_Get_Speed(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const float fraction = WZGF(args, 1);
    // X, y and speed each sample the path anew through GetPosition, so a script asking for all
    // three repeats the segment search three times.
    Answer(result, args, -1.0, [fraction](const CPath& path) { return path.GetSpeed(fraction); });
}

void F_Path_Set_Kind(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const int32_t kind = WZGI32(args, 1);
    Edit(args, [kind](CPath& path) { path.SetKind(kind); });
}

void F_Path_Set_Closed(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const bool closed = WZGB(args, 1);
    Edit(args, [closed](CPath& path) { path.SetClosed(closed); });
}

void F_Path_Set_Precision(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const int32_t precision = WZGI32(args, 1);
    Edit(args, [precision](CPath& path) { path.SetPrecision(precision); });
}

void F_Path_Add(RValue& result, CInstance*, CInstance*, int, RValue*) { result = static_cast<double>(Path_Add()); }

void F_Path_Duplicate(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // A negative number means no copy was made, so it must be caught before the cast would hand it
    // to the script as a path number.
    const int32_t copy = Path_Duplicate(WZGI32(args, 0));
    if (copy < 0) {
        Error_Raise("Trying to duplicate non-existing path.");
        result = 0.0;
        return;
    }
    result = static_cast<double>(copy);
}

void F_Path_Assign(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // Neither number is looked up here; Path_Assign resolves both, and its false return is what
    // becomes the error.
    if (!Path_Assign(WZGI32(args, 0), WZGI32(args, 1)))
        Error_Raise("Error assigning a path.");
}

void F_Path_Append(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // Both paths are looked up before either is tested, and the chain raises one error at most:
    // with both missing, the destination is the one reported. The same number twice is allowed,
    // since CPath::Append copies the points before inserting them.
    CPath* path = PathOf(args);
    const CPath* source = Path_Get(WZGI32(args, 1));
    if (path == nullptr)
        Error_Raise("Appending to non-existing path.");
    else if (source == nullptr)
        Error_Raise("Appending a non-existing path.");
    else
        path->Append(source);
}

void F_Path_Delete(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // Set before the attempt, so the result already holds 0 when the error is raised.
    result = 0.0;
    if (Path_Delete(WZGI32(args, 0)))
        result = 1.0;
    else
        Error_Raise("Trying to delete non-existing path.");
}

void F_Path_Add_Point(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // The arguments are converted before Edit looks up the path, so the conversions run even when
    // the path is missing. The index AddPoint returns is dropped.
    const float x = WZGF(args, 1), y = WZGF(args, 2), speed = WZGF(args, 3);
    Edit(args, [=](CPath& path) { path.AddPoint(x, y, speed); });
}

void F_Path_Insert_Point(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // The point number takes args[1], which moves x, y and speed one place along compared with
    // path_add_point. A number equal to the point count appends; one beyond it is ignored by
    // InsertPoint.
    const int n = WZGI32(args, 1);
    const float x = WZGF(args, 2), y = WZGF(args, 3), speed = WZGF(args, 4);
    Edit(args, [=](CPath& path) { path.InsertPoint(n, x, y, speed); });
}

void F_Path_Change_Point(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const int n = WZGI32(args, 1);
    const float x = WZGF(args, 2), y = WZGF(args, 3), speed = WZGF(args, 4);
    Edit(args, [=](CPath& path) { path.ChangePoint(n, x, y, speed); });
}

void F_Path_Delete_Point(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const int n = WZGI32(args, 1);
    Edit(args, [n](CPath& path) { path.DeletePoint(n); });
}

void F_Path_Clear_Points(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    Edit(args, [](CPath& path) { path.Clear(); });
}

void F_Path_Reverse(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    Edit(args, [](CPath& path) { path.Reverse(); });
}

void F_Path_Mirror(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    Edit(args, [](CPath& path) { path.Mirror(); });
}

void F_Path_Flip(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    Edit(args, [](CPath& path) { path.Flip(); });
}

void F_Path_Rotate(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const float degrees = WZGF(args, 1);
    Edit(args, [degrees](CPath& path) { path.Rotate(degrees); });
}

void F_Path_Rescale(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const float sx = WZGF(args, 1), sy = WZGF(args, 2);
    Edit(args, [=](CPath& path) { path.Rescale(sx, sy); });
}

void F_Path_Shift(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const float dx = WZGF(args, 1), dy = WZGF(args, 2);
    Edit(args, [=](CPath& path) { path.Shift(dx, dy); });
}

void Path_RegisterBuiltins()
{
// The rows list the count before the function, while Function_Add takes the function first, so the
// parameters are swapped here. The semicolon belongs to the macro because the list puts nothing
// between its rows.
#define PATH_REGISTER_BUILTIN(name, argumentCount, function) Function_Add(name, function, argumentCount, 0);
    PATH_BUILTINS(PATH_REGISTER_BUILTIN)
#undef PATH_REGISTER_BUILTIN
}
