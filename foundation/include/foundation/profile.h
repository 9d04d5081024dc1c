// Settings in profile files (section headings in square brackets, then
// key=value lines), read and written through the system's profile functions
// on each call; nothing is cached here. A ProfileFile names one file, a
// ProfileSection a section in it and a ProfileEntry a key in that section,
// so that a caller builds an entry once and reads or writes it as text or
// number. Sections and entries point to their file and section, which must
// outlive them.
#pragma once

#include "foundation/file_name.h"

#include <windows.h>

class ProfileFile : public FileName {
  public:
    // "SETTINGS" is SETTINGS.INI in the current directory; a null name is
    // the program's own file with the extension .INI. A file that is missing
    // on a CD-ROM drive is taken from the Windows directory instead.
    explicit ProfileFile(const char* name = nullptr);

    // A null or empty section means "Options"; `out` gets the value, or the
    // default when the key is missing.
    void Read(String& out, const char* section, const char* key, const char* defaultValue) const;
    // Whether the system wrote the value (callers that do not care may ignore it).
    BOOL Write(const char* section, const char* key, const char* value) const;
};

class ProfileSection : public String {
  public:
    ProfileSection(const ProfileFile* file, const char* name) : String(name), file(file) {}

    void Read(String& out, const char* key, const char* defaultValue) const;
    BOOL Write(const char* key, const char* value) const;

  private:
    const ProfileFile* file;
};

class ProfileEntry {
  public:
    ProfileEntry(const ProfileSection* section, const char* key) : section(section), key(key) {}

    BOOL Write(const char* text) const;
    BOOL WriteInt(int value) const;
    String ReadString(const char* defaultValue) const;
    // The leading decimal number ("12abc" gives 12, "abc" 0), as 16 bits;
    // `defaultValue` when the key is missing or empty.
    std::int16_t ReadInt(std::int16_t defaultValue) const;

  private:
    const ProfileSection* section;
    String key;
};

// The installer's profile files, from its start-up to its end.
extern ProfileFile* WinIni;
extern ProfileFile* SystemIni;
extern ProfileFile* ControlIni;
extern ProfileFile* ProgramIni;

// Start-up and exit routines that create and destroy the four.
void ProfileStartup(HINSTANCE instance);
void ProfileShutdown(HINSTANCE instance);
