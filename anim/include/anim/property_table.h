// The program-wide property table: the PROPERTY resource "PROP", loaded and
// locked once at start and freed at exit. Lookups return pointers into the
// locked resource, so records are never copied.
#pragma once

#include "anim/property_record.h"

#include <windows.h>

class ResourceBlock;

class PropertyTable {
  public:
    // Start-up routine: finds, loads and locks the resource. Without it the
    // table is empty and every lookup gives DefaultProperty.
    static void Load(HINSTANCE instance);
    // Exit routine: unlocks and frees the resource.
    static void Unload(HINSTANCE instance = nullptr);
    // The first record with this id, or DefaultProperty.
    static const PropertyRecord* Find(std::int16_t id);
    // The shell names the property file at start; the table comes from the
    // resource alone, so the file is not read.
    static void LoadFile(const char* fileName);

  private:
    static ResourceBlock* block;
    static const PropertyRecord* records;
    static std::uint32_t recordCount; // records that fit in the resource
};
