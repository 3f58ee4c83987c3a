/*
 * Turns the manifest's "paths" into path definitions in list order, so that a path's position is
 * its index. ReadPath reads one entry and fails at the value that is wrong.
 */
#include "ManifestPaths.h"

#include <cmath>

namespace gamedata {

namespace {

constexpr int32_t MAX_PRECISION = 8;

float Coordinate(const JsonValue& value)
{
    // Checked as a float, since a large finite double can become infinite when narrowed.
    const double number = value.Number();
    if (!std::isfinite(static_cast<float>(number)))
        value.Fail("number too large");
    return static_cast<float>(number);
}

PathDefinition ReadPath(const JsonValue& value)
{
    JsonFields fields = value.Object();
    PathDefinition path;
    path.name = fields.Text("name");
    path.kind = fields.Bool("smooth", false) ? 1 : 0;
    path.closed = fields.Bool("closed", true);
    const std::optional<JsonValue> precision = fields.Optional("precision");
    if (precision) {
        // Read as signed so that -1 is refused here instead of turning into a huge unsigned
        // precision.
        const int32_t levels = precision->Int32();
        if (levels < 0 || levels > MAX_PRECISION)
            precision->Fail("expected a whole number from 0 to 8");
        path.precision = static_cast<uint32_t>(levels);
    }
    for (const JsonValue& entry : fields.Array("points")) {
        const std::vector<JsonValue> numbers = entry.Array();
        if (numbers.size() != 2 && numbers.size() != 3)
            entry.Fail("expected [x, y] or [x, y, speed]");
        // [3, 4] becomes x 3, y 4 and speed 100.
        path.points.push_back(
            {Coordinate(numbers[0]), Coordinate(numbers[1]), numbers.size() == 3 ? Coordinate(numbers[2]) : 100.0f});
    }
    fields.RefuseUnknown();
    return path;
}

}  // namespace

std::vector<std::optional<PathDefinition>> ReadManifestPaths(JsonFields& top)
{
    std::vector<std::optional<PathDefinition>> paths;
    for (const JsonValue& entry : top.Array("paths"))
        paths.emplace_back(ReadPath(entry));
    return paths;
}

}  // namespace gamedata
