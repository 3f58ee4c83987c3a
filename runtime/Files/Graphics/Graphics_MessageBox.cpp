/*
 * Hands a text to the dialog backend as a message, null becoming empty.
 */
#include "Files/Graphics/Graphics_MessageBox.h"

#include "Files/Graphics/Graphics_Window.h"
#include "Files/IO/Dialog.h"

int ShowMessage(const char* text)
{
    Dialog_Backend().Run({platform::DialogKind::Message, Window_GetCaption(), text != nullptr ? text : "", ""});
    return 0;
}
