/*
 * Expands VM_OPCODE_LIST into the handler table, where an entry's place in the list decides its
 * index.
 */
#include "Files/VM/VM_Handlers.h"

#define VM_SLOT_HANDLER(slot, byte, mnemonic, name, handler) handler,
const VMHandler VM_SlotHandlers[32] = {VM_OPCODE_LIST(VM_SLOT_HANDLER)};
#undef VM_SLOT_HANDLER
