#pragma once
// CRC-32 with the reflected polynomial 0xEDB88320, started at 0xFFFFFFFF and returned without the
// final inversion: the runtime's string hash and the buffer checksum share these values.

#include <cstdint>

// The register's value before any byte.
constexpr uint32_t CRC32_Start = 0xFFFFFFFFu;

// Builds the 256-entry table; later calls do nothing. Every CRC call builds it on first need too.
void CRC32_InitTable();

// A length of 0 or less gives the start value 0xFFFFFFFF.
uint32_t CRC32_Bytes(const void* data, int length);

// The running form: feeds the bytes into a register that a previous call returned (or the start
// value), so data in several pieces gives the same value as CRC32_Bytes over all of it at once. A
// length of 0 or less returns the register unchanged.
uint32_t CRC32_Update(uint32_t crc, const void* data, int length);

// The bytes up to the NUL; a null text gives 0xFFFFFFFF.
uint32_t CRC32_String(const char* text);
