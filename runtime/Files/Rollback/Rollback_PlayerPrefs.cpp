/*
 * Turns one script value into a byte record and back, using a serializer and a deserializer built
 * with an empty instance list. An invalid or empty record reads back as undefined.
 */
#include "Files/Rollback/Rollback_PlayerPrefs.h"

#include "Files/Buffer/IBuffer.h"
#include "Files/Rollback/Rollback_Deserializer.h"
#include "Files/Rollback/Rollback_Serializer.h"

void PlayerPrefs_FromValue(PlayerPrefs* out, const RValue* value)
{
    Buffer_Standard buffer(0, buffer_grow, 1);
    RollbackSerializer writer({});
    writer.WriteValue(&buffer, nullptr, value);
    out->valid = true;
    out->data.assign(buffer.data, buffer.data + buffer.usedSize);
}

void PlayerPrefs_ToValue(const PlayerPrefs& prefs, RValue* out)
{
    // What the caller's value owned goes first, and undefined stands as the result if the record
    // is empty.
    out->FreeOwned();
    out->kind = VALUE_UNDEFINED;
    if (!prefs.valid || prefs.data.empty())
        return;
    Buffer_Standard buffer(const_cast<uint8_t*>(prefs.data.data()), static_cast<int>(prefs.data.size()), buffer_fixed, 1, false);
    BufferCheckedReader read{&buffer};
    RollbackDeserializer reader({});
    reader.ReadValue(read, nullptr, nullptr, out);
}
