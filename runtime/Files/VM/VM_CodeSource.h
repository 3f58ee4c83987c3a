#pragma once
// Where bytecode comes from: the game data's code records and string table, installed by the
// loader once it has checked them, and the string table of code the debugger link sends. The texts
// and blocks stay owned by whoever installed them (the loaded game data lives for the whole run).

#include <cstdint>
#include <vector>

struct VMCodeRecord {
    const uint8_t* block = nullptr;
    int32_t size = 0;
    int32_t localsCount = 0;
    int32_t argumentWord = 0;    // argument count in bits 0-11, code flags in bits 12-15
    const char* name = nullptr;  // the code's name in the game data, which reports give
};

void VM_SetCodeRecords(std::vector<VMCodeRecord> records);
// The record of a code index; null past the table or for an index without bytecode.
const VMCodeRecord* VM_CodeRecord(int32_t codeIndex);

void VM_SetStringTable(std::vector<const char*> texts);
void VM_SetDebugStringTable(std::vector<const char*> texts);
int32_t VM_StringCount();

// Forgets both tables and the records (game end, tests).
void VM_ClearCodeSource();
