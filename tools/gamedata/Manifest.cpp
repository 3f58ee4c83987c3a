/*
 * Turns the JSON manifest into a Manifest in two steps: ParseManifest reads and checks the fields,
 * then LoadManifestFiles reads the files they name. ManifestReader does the parsing with tables
 * that turn names into indexes; a table has to be filled before a section that looks names up in
 * it is read, which fixes much of the order in Read. Between the steps, the files of shaders,
 * effects and sounds are only paths in lists that run parallel to their owners. Loading returns
 * its problem as text, empty when all went well.
 */
#include "Manifest.h"

#include "FilterShaders.h"

#include "ManifestFields.h"
#include "ManifestLayers.h"
#include "ManifestPhysics.h"
#include "ManifestSprites.h"
#include "ManifestTextures.h"
#include "ManifestTilesets.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <set>
#include <unordered_map>

namespace gamedata {

namespace {

// Lowest id a manifest may give an instance, and the base for automatic ones, which therefore
// start at 100001 or higher. Ids below it are refused, which leaves 0 free to mean that none was
// given.
constexpr int32_t kFirstInstanceId = 100000;

// One row of a lookup table. For event types the number is the type itself; for option flags it is
// a bit position, not a mask, so show_cursor with 4 stands for the value 16.
struct NamedNumber {
    std::string_view name;
    uint32_t number;
};

// An event type can only be given by name, unlike an option flag. The table has no row for 11, so
// a manifest cannot ask for that type.
constexpr std::array kEventTypes{
    NamedNumber{"create", 0},
    NamedNumber{"destroy", 1},
    NamedNumber{"alarm", 2},
    NamedNumber{"step", 3},
    NamedNumber{"collision", 4},
    NamedNumber{"keyboard", 5},
    NamedNumber{"mouse", 6},
    NamedNumber{"other", 7},
    NamedNumber{"draw", 8},
    NamedNumber{"key_press", 9},
    NamedNumber{"key_release", 10},
    NamedNumber{"clean_up", 12},
    NamedNumber{"gesture", 13},
    NamedNumber{"pre_create", 14},
};

// Option bits that have a meaning of their own; any bit may also be given by number.
constexpr std::array kOptionFlags{
    NamedNumber{"fullscreen", 0},
    NamedNumber{"audio_groups", 2},
    NamedNumber{"show_cursor", 4},
    NamedNumber{"freeze_when_inactive", 15},
    NamedNumber{"error_dialog", 21},
    NamedNumber{"collision_box_rule", 27},
    NamedNumber{"file_sandbox_off", 28},
    NamedNumber{"array_copy_on_write", 29},
};

// Finds the row whose name equals the value's text exactly, case included. Nothing is returned
// after Fail, so this relies on Fail not returning; the last parameter only words the message.
template <size_t Count>
uint32_t LookUp(const std::array<NamedNumber, Count>& table, const JsonValue& value, const char* what)
{
    const std::string name = value.Text();
    for (const NamedNumber& entry : table)
        if (entry.name == name)
            return entry.number;
    value.Fail("unknown " + std::string(what) + " \"" + name + "\"");
}

// Names of one kind (code, object, room) and their indexes.
class NameTable {
public:
    explicit NameTable(const char* kind) : m_kind(kind) { }

    // For names read from JSON, where a duplicate is an error reported at that value. The overload
    // below leaves the decision to its caller.
    void Add(const JsonValue& value, int32_t index)
    {
        const std::string name = value.Text();
        if (!Add(name, index))
            value.Fail("duplicate " + m_kind + " name \"" + name + "\"");
    }

    // False when the name is already there.
    bool Add(const std::string& name, int32_t index) { return m_indexes.emplace(name, index).second; }

    int32_t Resolve(const JsonValue& value) const
    {
        const std::string name = value.Text();
        const auto found = m_indexes.find(name);
        if (found == m_indexes.end())
            value.Fail("no " + m_kind + " named \"" + name + "\"");
        return found->second;
    }

    // Only an absent field gives -1; a name that is present but unknown still fails in Resolve.
    int32_t ResolveOptional(const std::optional<JsonValue>& value) const { return value ? Resolve(*value) : -1; }

    // The index of a name, or -1.
    int32_t Find(const std::string& name) const
    {
        const auto found = m_indexes.find(name);
        return found != m_indexes.end() ? found->second : -1;
    }

private:
    std::string m_kind;
    std::unordered_map<std::string, int32_t> m_indexes;
};

std::string NumberText(const JsonValue& value)
{
    // Integers take a path of their own because a double cannot hold every 64-bit integer:
    // 9007199254740993 would become 9007199254740992.
    if (value.IsInteger())
        return std::to_string(value.Integer(INT64_MIN, INT64_MAX));
    std::array<char, 64> buffer{};
    // Gives the shortest text that reads back as the same number, whatever the locale, so 0.25
    // keeps its point. Such text fits easily in 64 characters, so the error code needs no test.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value.Number());
    return std::string(buffer.data(), result.ptr);
}

// Holds the state of one parse: the name tables and the instance ids seen so far. Nothing here is
// ever reset, so a reader serves one manifest; ParseManifest makes a new one for each call.
class ManifestReader {
public:
    // With a code list, the code table and the scripts come from it and the manifest lists neither.
    Manifest Read(JsonFields& top, const CodeList* codeList)
    {
        Manifest manifest;
        // Both sources end in UseCode, so later sections do not depend on where the names came
        // from. This comes first because objects, rooms, the global and game-end lists and the
        // bytecode all resolve code names.
        if (codeList != nullptr) {
            RefuseListedTwice(top, "code");
            RefuseListedTwice(top, "scripts");
            UseCode(*codeList, manifest);
        } else {
            UseCode(ReadCodeList(top), manifest);
        }
        ReadObjects(top, manifest);
        // Before the rooms: their layers name sprites.
        manifest.sprites = ReadManifestSprites(top);
        // The result of Add is ignored, so a repeated name is no error: listed at 0 and again at
        // 3, it resolves to 0, and the later sprite can be reached by index alone.
        for (size_t i = 0; i < manifest.sprites.size(); ++i)
            m_sprites.Add(manifest.sprites[i].fields.name, static_cast<int32_t>(i));
        // Before the rooms too: their tilemap layers name tilesets. Of two equal names the first is
        // kept, as the runtime's lookup finds the lower index.
        manifest.tilesets = ReadManifestTilesets(top);
        for (size_t i = 0; i < manifest.tilesets.size(); ++i)
            m_tilesets.Add(manifest.tilesets[i].fields.name, static_cast<int32_t>(i));
        manifest.textures = ReadManifestTextures(
            top, [this](const JsonValue& name) { return m_sprites.Resolve(name); },
            [this](const JsonValue& name) { return m_tilesets.Resolve(name); });
        manifest.fonts = ReadManifestFonts(top);
        // Before the rooms: their assets layers name particle systems.
        manifest.particles
            = ReadManifestParticles(top, [this](const JsonValue& name) { return m_sprites.Resolve(name); });
        for (size_t i = 0; i < manifest.particles.systems.size(); ++i)
            m_particleSystems.Add(manifest.particles.systems[i].name, static_cast<int32_t>(i));
        // Needs the code, object, sprite, tileset and particle system tables filled. It also sets
        // the header's last instance id and room order, which ReadHeader later leaves alone.
        ReadRooms(top, manifest);
        for (const JsonValue& entry : top.Array("global_code"))
            manifest.globalCode.push_back(m_code.Resolve(entry));
        for (const JsonValue& entry : top.Array("game_end_code"))
            manifest.gameEndCode.push_back(m_code.Resolve(entry));
        manifest.bytecode
            = ReadManifestBytecode(top, manifest.code, [this](const JsonValue& name) { return m_code.Resolve(name); });
        ReadExtensions(top, manifest);
        ReadShaders(top, manifest);
        ReadEffects(top, manifest);
        ReadHeader(top, manifest);
        ReadOptions(top, manifest);
        manifest.languages = ReadManifestLanguages(top);
        manifest.tags = ReadManifestTags(top, manifest);
        manifest.sequences = ReadManifestSequences(top);
        manifest.curves = ReadManifestCurves(top);
        manifest.paths = ReadManifestPaths(top);
        manifest.sounds = ReadManifestSounds(top);
        // Has to stay last: it refuses the fields that no reader has asked for, so a reader placed
        // below it would find its own field rejected.
        top.RefuseUnknown();
        return manifest;
    }

private:
    // With a code list nothing else asks for these fields, so they would fail in RefuseUnknown
    // anyway; checking here lets the message say why they are not wanted.
    static void RefuseListedTwice(JsonFields& top, const char* field)
    {
        if (top.Optional(field))
            throw ManifestError(field, "the code list gives it; leave it out of the manifest");
    }

    // The code list has been checked: no name twice, scripts name listed code only.
    void UseCode(const CodeList& codeList, Manifest& manifest)
    {
        for (const std::string& name : codeList.code) {
            m_code.Add(name, static_cast<int32_t>(manifest.code.size()));
            manifest.code.push_back(name);
        }
        // Runs after the code loop because a script may refer to any listed name. Find is used
        // instead of Resolve since there is no JSON value to report a problem at.
        for (const ScriptName& script : codeList.scripts)
            manifest.scripts.push_back(ScriptEntry{.name = script.name, .codeIndex = m_code.Find(script.code)});
    }

    // ---- Objects ----

    void ReadObjects(JsonFields& top, Manifest& manifest)
    {
        const std::vector<JsonValue> entries = top.Array("objects");
        // All names are registered before the first object is read, so an object may name a parent
        // further down the list. Duplicate names fail here.
        for (size_t i = 0; i < entries.size(); ++i)
            m_objects.Add(entries[i].Object().Required("name"), static_cast<int32_t>(i));
        for (const JsonValue& entry : entries)
            manifest.objects.push_back(ReadObject(entry));
        RefuseParentLoops(entries, manifest.objects);
    }

    ObjectDefinition ReadObject(const JsonValue& entry)
    {
        JsonFields fields = entry.Object();
        ObjectDefinition object;
        object.name = fields.Text("name");
        object.parent = m_objects.ResolveOptional(fields.Optional("parent"));
        object.sprite = fields.Int32("sprite", object.sprite);
        object.mask = fields.Int32("mask", object.mask);
        object.depth = fields.Int32("depth", object.depth);
        object.visible = fields.Bool("visible", object.visible);
        object.solid = fields.Bool("solid", object.solid);
        object.persistent = fields.Bool("persistent", object.persistent);
        object.managed = fields.Bool("managed", object.managed);
        ReadObjectPhysics(fields, object);
        for (const JsonValue& eventEntry : fields.Array("events")) {
            JsonFields eventFields = eventEntry.Object();
            // The type has to be in the table, while the subtype may be any int32 and is 0 when
            // left out. The code is required, so every event ends up with a real code index.
            object.events.push_back({.type = LookUp(kEventTypes, eventFields.Required("type"), "event type"),
                .subtype = eventFields.Int32("subtype", 0),
                .codeIndex = m_code.Resolve(eventFields.Required("code"))});
            eventFields.RefuseUnknown();
        }
        fields.RefuseUnknown();
        return object;
    }

    // A parent chain that comes back to itself would send the runtime's inheritance walk round forever.
    static void RefuseParentLoops(
        const std::vector<JsonValue>& entries, const std::vector<std::optional<ObjectDefinition>>& objects)
    {
        // Walks up from each object until a parent is -1. Meeting the start again is the plain
        // case; the step count catches a chain that runs into a loop further up. With three
        // objects where A's parent is B, B's is C and C's is B, the walk from A never returns to
        // A, but steps reaches 3 and stops it. A chain without a loop has at most two links there,
        // so it cannot trip the count.
        for (size_t start = 0; start < objects.size(); ++start) {
            int32_t current = objects[start]->parent;
            for (size_t steps = 0; current >= 0; ++steps) {
                if (steps >= objects.size() || current == static_cast<int32_t>(start))
                    entries[start].Object().Required("parent").Fail(
                        "the parent chain of \"" + objects[start]->name + "\" comes back to itself");
                current = objects[current]->parent;
            }
        }
    }

    // ---- Rooms ----

    void ReadRooms(JsonFields& top, Manifest& manifest)
    {
        const std::vector<JsonValue> entries = top.Array("rooms");
        for (size_t i = 0; i < entries.size(); ++i)
            m_rooms.Add(entries[i].Object().Required("name"), static_cast<int32_t>(i));
        for (const JsonValue& entry : entries)
            manifest.rooms.push_back(ReadRoom(entry));
        // Ids are given out across all rooms first, and the layers then copy them. The other way
        // round, a layer would list 0 for an instance that came without an id.
        manifest.header.lastInstanceId = NumberInstances(manifest.rooms);
        FillInstanceLayers(manifest.rooms);

        // An explicit order is taken as written: a room left out is missing from it, and one named
        // twice appears twice. Without the field, the rooms run in listing order.
        if (const std::optional<JsonValue> order = top.Optional("room_order")) {
            for (const JsonValue& room : order->Array())
                manifest.header.roomOrder.push_back(m_rooms.Resolve(room));
        } else {
            for (size_t i = 0; i < entries.size(); ++i)
                manifest.header.roomOrder.push_back(static_cast<int32_t>(i));
        }
    }

    // Reads one room complete except for the automatic instance ids and the layers' id lists,
    // which ReadRooms adds once every room has been read.
    RoomDefinition ReadRoom(const JsonValue& entry)
    {
        JsonFields fields = entry.Object();
        RoomDefinition room;
        room.name = fields.Text("name");
        room.caption = fields.OptionalText("caption");
        room.width = fields.Int32("width", room.width);
        room.height = fields.Int32("height", room.height);
        room.speed = fields.Int32("speed", room.speed);
        room.persistent = fields.Bool("persistent", room.persistent);
        room.colour = fields.Int32("colour", room.colour);
        room.showColour = fields.Bool("show_colour", room.showColour);
        room.creationCode = m_code.ResolveOptional(fields.Optional("creation_code"));
        // The value 1 is added when views are enabled; 4 works the other way round and is added
        // when the display is not cleared. Views enabled with clear_display false thus adds 5.
        if (fields.Bool("views_enabled", false))
            room.flags |= 1;
        if (!fields.Bool("clear_display", true))
            room.flags |= 4;
        for (const JsonValue& viewEntry : fields.Array("views"))
            room.views.push_back(ReadView(viewEntry));
        ReadRoomPhysics(fields, room);
        // The layers have to be complete before the instances below are read, since an instance
        // stores its layer as an index into them.
        room.layers = ReadManifestLayers(fields,
            {.sprite = [this](const JsonValue& name) { return m_sprites.Resolve(name); },
                .tileset = [this](const JsonValue& name) { return m_tilesets.Resolve(name); },
                .particleSystem = [this](const JsonValue& name) { return m_particleSystems.Resolve(name); }});
        // By index, as the layers' sequence elements name them.
        for (const JsonValue& sequence : fields.Array("sequences"))
            room.sequences.push_back(static_cast<int32_t>(sequence.Integer(0, INT32_MAX)));
        for (const JsonValue& instanceEntry : fields.Array("instances")) {
            room.instances.push_back(ReadInstance(instanceEntry));
            // Subtracting the start of the vector turns the layer found into its index, which
            // works only because InstanceLayer returns an element of room.layers itself. An
            // instance without the field keeps the default layer.
            if (const std::optional<JsonValue> layer = instanceEntry.Object().Optional("layer"))
                room.instances.back().layer
                    = static_cast<int32_t>(&InstanceLayer(room.layers, *layer) - room.layers.data());
        }
        fields.RefuseUnknown();
        return room;
    }

    // A room's template camera: view and port rectangles, borders, speeds and the followed object.
    RoomView ReadView(const JsonValue& entry)
    {
        JsonFields fields = entry.Object();
        RoomView view;
        view.visible = fields.Bool("visible", view.visible);
        view.x = fields.Int32("x", view.x);
        view.y = fields.Int32("y", view.y);
        view.width = fields.Int32("width", view.width);
        view.height = fields.Int32("height", view.height);
        view.portX = fields.Int32("port_x", view.portX);
        view.portY = fields.Int32("port_y", view.portY);
        view.portWidth = fields.Int32("port_width", view.portWidth);
        view.portHeight = fields.Int32("port_height", view.portHeight);
        view.borderHorizontal = fields.Int32("border_horizontal", view.borderHorizontal);
        view.borderVertical = fields.Int32("border_vertical", view.borderVertical);
        view.horizontalSpeed = fields.Int32("horizontal_speed", view.horizontalSpeed);
        view.verticalSpeed = fields.Int32("vertical_speed", view.verticalSpeed);
        if (const std::optional<JsonValue> follow = fields.Optional("follow"))
            view.followObject = m_objects.Resolve(*follow);
        fields.RefuseUnknown();
        return view;
    }

    RoomInstance ReadInstance(const JsonValue& entry)
    {
        JsonFields fields = entry.Object();
        RoomInstance instance;
        instance.object = m_objects.Resolve(fields.Required("object"));
        instance.x = fields.Int32("x", instance.x);
        instance.y = fields.Int32("y", instance.y);
        // The set spans all rooms, so an id given in one room cannot be given again in another. An
        // instance without an id stays at 0 until NumberInstances, which needs the full set.
        if (const std::optional<JsonValue> id = fields.Optional("id")) {
            instance.id = static_cast<int32_t>(id->Integer(kFirstInstanceId, INT32_MAX));
            if (!m_instanceIds.insert(instance.id).second)
                id->Fail("instance id " + std::to_string(instance.id) + " is used twice");
        }
        instance.creationCode = m_code.ResolveOptional(fields.Optional("creation_code"));
        instance.preCreateCode = m_code.ResolveOptional(fields.Optional("pre_create_code"));
        instance.scaleX = fields.Float("scale_x", instance.scaleX);
        instance.scaleY = fields.Float("scale_y", instance.scaleY);
        instance.imageSpeed = fields.Float("image_speed", instance.imageSpeed);
        instance.imageIndex = fields.Int32("image_index", instance.imageIndex);
        instance.colour = fields.UInt32("colour", instance.colour);
        instance.angle = fields.Float("angle", instance.angle);
        // Asked for and dropped, because RefuseUnknown would otherwise reject the field.
        fields.Optional("layer");  // read with the room's layers
        fields.RefuseUnknown();
        return instance;
    }

    // Each instances layer lists the ids of the instances that name it, in instance order.
    static void FillInstanceLayers(std::vector<std::optional<RoomDefinition>>& rooms)
    {
        // ReadRooms gives every slot a room, so the optionals are opened without a test. A
        // negative layer means that the instance named none.
        for (std::optional<RoomDefinition>& room : rooms)
            for (const RoomInstance& instance : room->instances)
                if (instance.layer >= 0)
                    room->layers[static_cast<size_t>(instance.layer)].instanceIds.push_back(instance.id);
    }

    // Instances without an id get the next ids above every id given; returns the highest id in use.
    int32_t NumberInstances(std::vector<std::optional<RoomDefinition>>& rooms) const
    {
        // The set is ordered, so its last element is the highest id given. With 100005 given and
        // two instances without an id, those become 100006 and 100007, and 100007 is returned;
        // with no instances at all the result is 100000.
        int32_t highest = kFirstInstanceId;
        if (!m_instanceIds.empty())
            highest = std::max(highest, *m_instanceIds.rbegin());
        for (std::optional<RoomDefinition>& room : rooms)
            for (RoomInstance& instance : room->instances)
                if (instance.id == 0) {
                    // Tested before the increment, which would overflow. A manifest may give
                    // INT32_MAX itself as long as no instance needs an automatic id.
                    if (highest == INT32_MAX)
                        throw ManifestError("rooms", "no instance ids left above " + std::to_string(highest));
                    instance.id = ++highest;
                }
        return highest;
    }

    // ---- Shaders and effects ----

    static void ReadShaders(JsonFields& top, Manifest& manifest)
    {
        // The sources are not read here. The file names go into vertexFiles and pixelFiles at the
        // shader's own position, and LoadManifestFiles depends on the three lists staying in step.
        for (const JsonValue& entry : top.Array("shaders")) {
            JsonFields fields = entry.Object();
            ShaderDefinition shader;
            shader.name = fields.Text("name");
            shader.type = fields.Int32("type", 0);
            manifest.vertexFiles.push_back(fields.Text("vertex"));
            manifest.pixelFiles.push_back(fields.Text("pixel"));
            for (const JsonValue& attributeEntry : fields.Array("attributes")) {
                JsonFields attribute = attributeEntry.Object();
                shader.attributes.push_back(
                    {attribute.Text("name"), attribute.Text("semantic"), attribute.Int32("index", 0)});
                attribute.RefuseUnknown();
            }
            fields.RefuseUnknown();
            manifest.shaders.push_back(std::move(shader));
        }
    }

    static void ReadEffects(JsonFields& top, Manifest& manifest)
    {
        for (const JsonValue& entry : top.Array("effects")) {
            JsonFields fields = entry.Object();
            // The description is filled in by LoadManifestFiles, from the file or from the
            // built-in filter. An entry goes into effectFiles either way, so both lists keep the
            // same positions.
            manifest.effects.push_back({fields.Text("name"), {}});
            // A built-in filter needs no file of its own.
            manifest.effectFiles.push_back(fields.OptionalText("file").value_or(""));
            fields.RefuseUnknown();
        }
    }

    // ---- Extensions ----

    void ReadExtensions(JsonFields& top, Manifest& manifest)
    {
        // One counter runs through all packages and files, since scripts call a function by its
        // number. If the first file has two functions, they get 0 and 1, and the next function, in
        // whatever file or package, gets 2 and is called as 500002. Inserting a function renumbers
        // those after it.
        int32_t functionIndex = 0;
        for (const JsonValue& entry : top.Array("extensions")) {
            JsonFields fields = entry.Object();
            ExtensionPackage package;
            package.name = fields.Text("name");
            package.owner = fields.OptionalText("owner");
            for (const JsonValue& fileEntry : fields.Array("files"))
                package.files.push_back(ReadExtensionFile(fileEntry, functionIndex));
            if (const std::optional<JsonValue> options = fields.Optional("options"))
                for (const auto& [name, value] : options->Members())
                    package.options.push_back(ReadExtensionOption(name, value));
            fields.RefuseUnknown();
            manifest.extensions.push_back(std::move(package));
        }
    }

    static ExtensionFile ReadExtensionFile(const JsonValue& entry, int32_t& functionIndex)
    {
        JsonFields fields = entry.Object();
        ExtensionFile file;
        file.fileName = fields.Text("name");
        file.kind = fields.Int32("kind", file.kind);
        file.initialisationFunction = fields.OptionalText("init");
        file.finalisationFunction = fields.OptionalText("final");
        for (const JsonValue& functionEntry : fields.Array("functions")) {
            JsonFields functionFields = functionEntry.Object();
            ExtensionFunction function;
            function.name = functionFields.Text("name");
            function.externalName = functionFields.OptionalText("external_name");
            function.index = functionIndex++;
            // Without the field the function returns a number, the default of ExtensionFunction.
            if (const std::optional<JsonValue> returns = functionFields.Optional("returns"))
                function.returnType = ReadValueType(*returns);
            for (const JsonValue& argument : functionFields.Array("arguments"))
                function.argumentTypes.push_back(ReadValueType(argument));
            functionFields.RefuseUnknown();
            file.functions.push_back(std::move(function));
        }
        fields.RefuseUnknown();
        return file;
    }

    static ExtensionValueType ReadValueType(const JsonValue& value)
    {
        const std::string name = value.Text();
        if (name == "text")
            return ExtensionValueType::Text;
        if (name == "number")
            return ExtensionValueType::Number;
        value.Fail("expected \"text\" or \"number\"");
    }

    // The option's kind follows its JSON value: true/false, a number or a text.
    static ExtensionOption ReadExtensionOption(const std::string& name, const JsonValue& value)
    {
        // Booleans are spelled with a capital, True and False. A value that is neither a boolean
        // nor a text goes on to NumberText and is read as a number.
        if (value.IsBool())
            return {name, value.Bool() ? "True" : "False", ExtensionOptionType::Bool};
        if (value.IsText())
            return {name, value.Text(), ExtensionOptionType::Text};
        return {name, NumberText(value), ExtensionOptionType::Number};
    }

    // ---- Header and options ----

    static void ReadHeader(JsonFields& top, Manifest& manifest)
    {
        // ReadRooms has already set lastInstanceId and roomOrder in this header, and they are not
        // touched here. A missing section leaves the other fields at their defaults.
        GeneralHeader& header = manifest.header;
        const std::optional<JsonValue> entry = top.Optional("header");
        if (!entry)
            return;
        JsonFields fields = entry->Object();
        // The range keeps the cast from wrapping: 256 would turn into 0. The version picks the
        // layout of the header chunk and is also handed to the font rendering.
        if (const std::optional<JsonValue> version = fields.Optional("version"))
            header.formatVersion = static_cast<uint8_t>(version->Integer(1, 255));
        header.quiet = fields.Bool("quiet", false) ? 1 : 0;
        header.configurationName = fields.OptionalText("configuration");
        header.projectName = fields.OptionalText("project_name");
        header.displayName = fields.OptionalText("display_name");
        header.gameId = fields.Int32("game_id", header.gameId);
        header.generation = fields.Int32("generation", header.generation);
        header.lastTileId = fields.Int32("last_tile_id", header.lastTileId);
        header.gameSpeed = fields.Float("game_speed", header.gameSpeed);
        if (const std::optional<JsonValue> window = fields.Optional("window")) {
            JsonFields windowFields = window->Object();
            header.windowWidth = windowFields.UInt32("width", header.windowWidth);
            header.windowHeight = windowFields.UInt32("height", header.windowHeight);
            header.windowFlags = windowFields.UInt32("flags", header.windowFlags);
            windowFields.RefuseUnknown();
        }
        fields.RefuseUnknown();
    }

    static void ReadOptions(JsonFields& top, Manifest& manifest)
    {
        GameOptions& options = manifest.options;
        const std::optional<JsonValue> entry = top.Optional("options");
        if (!entry)
            return;
        JsonFields fields = entry->Object();
        for (const JsonValue& flag : fields.Array("flags")) {
            // A flag is a name from the table or a bit number from 0 to 63; error_dialog and 21
            // set the same bit. The 1 below is 64 bits wide because shifting a 32-bit value by 32
            // or more is undefined.
            const uint32_t bit = flag.IsText() ? LookUp(kOptionFlags, flag, "option flag")
                                               : static_cast<uint32_t>(flag.Integer(0, 63));
            options.flags |= uint64_t{1} << bit;
        }
        options.windowColour = fields.UInt32("window_colour", options.windowColour);
        if (const std::optional<JsonValue> constants = fields.Optional("constants"))
            for (const auto& [name, value] : constants->Members())
                options.constants.emplace_back(name, value.Text());
        fields.RefuseUnknown();
    }

    NameTable m_code{"code"};
    NameTable m_objects{"object"};
    NameTable m_rooms{"room"};
    NameTable m_sprites{"sprite"};
    NameTable m_tilesets{"tileset"};
    NameTable m_particleSystems{"particle system"};
    // Holds only the ids given in the manifest, for all rooms together; automatic ids are not
    // added.
    std::set<int32_t> m_instanceIds;
};

}  // namespace

ManifestResult ParseManifest(std::string_view jsonText, const CodeList* codeList)
{
    ManifestResult result;
    result.error = ReadJsonDocument(
        jsonText, "manifest", [&](JsonFields& top) { result.manifest = ManifestReader().Read(top, codeList); });
    // The manifest is dropped on any error, even one reported after the callback has stored it, so
    // a result never holds both.
    if (!result.error.empty())
        result.manifest.reset();
    return result;
}

namespace {

// A path relative to the folder that stays inside it: not absolute, no ".." part.
bool InsideFolder(const std::string& path)
{
    if (path.empty() || path[0] == '/')
        return false;
    // Takes the parts between slashes one at a time, so only a part that is exactly two dots is
    // refused: a/../b fails and a/..b passes. For the last part find gives npos, which is cut to
    // the path's length; start then moves past the length and ends the loop.
    for (size_t start = 0; start <= path.size();) {
        const size_t end = std::min(path.find('/', start), path.size());
        if (path.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

std::string LoadManifestFiles(Manifest& manifest, const std::string& folder,
    const std::function<bool(const std::string& path, std::string& text)>& readFile)
{
    // Puts the folder check in front of readFile and returns the problem without a prefix, so that
    // each caller can name the entry it belongs to. The skeleton and font loaders get it too.
    auto load = [&](const std::string& path, std::string& text) -> std::string {
        if (!InsideFolder(path))
            return path + ": must be a path inside the manifest's folder";
        if (!readFile(folder + "/" + path, text))
            return path + ": cannot be read";
        return {};
    };
    // Has to run before the effects loop, which appends shaders that have no entry in vertexFiles
    // or pixelFiles; indexing those lists for them would run past the end.
    for (size_t i = 0; i < manifest.shaders.size(); ++i) {
        std::string problem = load(manifest.vertexFiles[i], manifest.shaders[i]->vertexSource);
        if (problem.empty())
            problem = load(manifest.pixelFiles[i], manifest.shaders[i]->pixelSource);
        if (!problem.empty())
            return "shaders[" + std::to_string(i) + "]: " + problem;
    }
    for (size_t i = 0; i < manifest.effects.size(); ++i) {
        if (manifest.effectFiles[i].empty()) {
            const std::string& name = manifest.effects[i].name;
            std::optional<std::string> description = BuiltinFilterDescription(name);
            if (!description)
                return "effects[" + std::to_string(i) + "]: " + name + " names no file and is no built-in filter";
            manifest.effects[i].description = std::move(*description);
            // Looked up by the same name as the description just found, so the shader is sure to
            // have a value. It lands behind the manifest's own shaders.
            manifest.shaders.push_back(BuiltinFilterShader(name));
            continue;
        }
        const std::string problem = load(manifest.effectFiles[i], manifest.effects[i].description);
        if (!problem.empty())
            return "effects[" + std::to_string(i) + "]: " + problem;
    }
    // Filled in step with files, so that audio[i] holds the bytes of files[i]; leftover entries
    // would shift the pairs.
    manifest.sounds.audio.clear();
    for (size_t i = 0; i < manifest.sounds.files.size(); ++i) {
        std::string bytes;
        if (std::string problem = load(manifest.sounds.files[i], bytes); !problem.empty())
            return "sounds[" + std::to_string(i) + "]: " + problem;
        manifest.sounds.audio.emplace_back(bytes.begin(), bytes.end());
    }
    if (std::string problem = LoadSkeletonTexts(manifest.sprites, load); !problem.empty())
        return problem;
    // The sprite, tileset and embedded image loaders below get the folder instead of load, so
    // their paths do not pass through its check and are tested here first.
    for (const SpriteSource& sprite : manifest.sprites)
        for (const std::string& file : sprite.frameFiles)
            if (!InsideFolder(file))
                return sprite.fields.name + ": " + file + ": must be a path inside the manifest's folder";
    for (const TilesetSource& tileset : manifest.tilesets)
        if (!InsideFolder(tileset.imageFile))
            return tileset.fields.name + ": " + tileset.imageFile + ": must be a path inside the manifest's folder";
    for (const EmbeddedImageSource& embedded : manifest.textures.embedded)
        if (!InsideFolder(embedded.file))
            return embedded.name + ": " + embedded.file + ": must be a path inside the manifest's folder";
    if (std::string problem = RenderManifestFonts(manifest.fonts, manifest.header.formatVersion, load);
        !problem.empty())
        return problem;
    // One text is enough for the three loaders, as the condition stops at the first that fails.
    std::string spriteError;
    if (!LoadSpriteFrames(manifest.sprites, folder, spriteError)
        || !LoadTilesetImages(manifest.tilesets, folder, spriteError)
        || !LoadEmbeddedImages(manifest.textures, folder, spriteError))
        return spriteError;
    // A trial run: all shaders, built-in ones included, go into a writer that is then thrown away,
    // so a shader problem shows up before the real packing. It needs the sources loaded above, and
    // its message becomes the result.
    GameDataWriter scratch;
    return AddShaderChunk(scratch, manifest.shaders);
}

}  // namespace gamedata
