// The profile classes and the installer's global profile files.
#include "foundation/profile.h"

#include <initializer_list>

namespace {

const char DEFAULT_SECTION[] = "Options";

const char* SectionOrDefault(const char* section) {
    return section && *section ? section : DEFAULT_SECTION;
}

ProfileFile* MakeWindowsProfile(const char* name) {
    FileName path(FN_WINDOWS_DIR, name);
    return new (std::nothrow) ProfileFile(path.Text());
}

} // namespace

ProfileFile* WinIni = nullptr;
ProfileFile* SystemIni = nullptr;
ProfileFile* ControlIni = nullptr;
ProfileFile* ProgramIni = nullptr;

ProfileFile::ProfileFile(const char* name) {
    if (name) {
        FileName::Assign(name);
        DefaultExtension(".INI");
    } else {
        SetSpecial(FN_PROGRAM_FILE);
        ForceExtension(".INI");
    }
    if (!IsEmpty() && !Exists() && IsCdRom())
        FileName::Assign(FileName(FN_WINDOWS_DIR) + NamePart().Text());
}

void ProfileFile::Read(String& out, const char* section, const char* key,
                       const char* defaultValue) const {
    out.Assign(defaultValue ? defaultValue : "");
    out.ReadProfile(SectionOrDefault(section), key, Text());
}

BOOL ProfileFile::Write(const char* section, const char* key, const char* value) const {
    return WritePrivateProfileString(SectionOrDefault(section), key, value, Text());
}

void ProfileSection::Read(String& out, const char* key, const char* defaultValue) const {
    file->Read(out, Text(), key, defaultValue);
}

BOOL ProfileSection::Write(const char* key, const char* value) const {
    return file->Write(Text(), key, value);
}

BOOL ProfileEntry::Write(const char* text) const {
    return section->Write(key.Text(), text);
}

BOOL ProfileEntry::WriteInt(int value) const {
    return Write(String(value).Text());
}

String ProfileEntry::ReadString(const char* defaultValue) const {
    String value;
    section->Read(value, key.Text(), defaultValue);
    return value;
}

std::int16_t ProfileEntry::ReadInt(std::int16_t defaultValue) const {
    String value = ReadString("");
    return value.IsEmpty() ? defaultValue : std::int16_t(value.ToLong(10));
}

void ProfileStartup(HINSTANCE) {
    WinIni = MakeWindowsProfile("win.ini");
    SystemIni = MakeWindowsProfile("system.ini");
    ControlIni = MakeWindowsProfile("control.ini");
    ProgramIni = new (std::nothrow) ProfileFile();
}

void ProfileShutdown(HINSTANCE) {
    for (ProfileFile** file : {&ProgramIni, &ControlIni, &SystemIni, &WinIni}) {
        delete *file;
        *file = nullptr;
    }
}
