// A path that is always kept in one normal form: absolute, upper case,
// backslash-separated, with a drive letter ("C:\WINDOWS") or as a network
// path ("\\SERVER\SHARE"), without "." and ".." components and without a
// trailing backslash except in a root. Every way of setting it normalises
// against a base directory, so both programs can compare, join and test
// paths without caring how they were written.
#pragma once

#include "foundation/string_class.h"

// The well-known directories.
enum FileNameKind : std::int16_t {
    FN_NONE = 0,
    FN_CURRENT = 1,      // current directory of the current drive (never cached)
    FN_PROGRAM_DIR = 2,  // directory of the running program's file
    FN_PROGRAM_FILE = 3, // the running program's file
    FN_WINDOWS_DIR = 4,
    FN_SYSTEM_DIR = 5,
};

// Whether MakeDirectory creates missing parents.
enum FileNameCreation { FN_THIS_LEVEL, FN_RECURSIVE };

class FileName : public String {
  public:
    FileName() = default;
    // The text is always taken literally, never as a format.
    explicit FileName(const char* text);
    // Against `base`; a null base means the program's directory.
    FileName(const FileName* base, const char* text);
    FileName(const FileName& base, const char* text);
    // Against a well-known directory.
    FileName(int kind, const char* text);
    explicit FileName(int kind);
    // A copy, not normalised again.
    FileName(const FileName& other) = default;
    FileName& operator=(const FileName& other);

    FileName& Assign(const char* text);
    FileName& Assign(const FileName* base, const char* text);
    FileName& Assign(const FileName& base, const char* text);
    FileName& Assign(int kind, const char* text);
    FileName& Assign(const FileName& other);
    FileName& SetSpecial(int kind);

    // Brings the text into the normal form against `base` (null: none);
    // 1 when ".." climbs above the root, the name then empty.
    int Normalize(const FileName* base);
    // Adds a component (or several); an empty name stays empty.
    FileName& Append(const char* name);
    // Removes the last n components, never below the root.
    FileName& StripLast(int n);
    FileName& ReplaceName(const char* name);
    // `ext` includes its dot (".INI").
    FileName& DefaultExtension(const char* ext);
    FileName& ForceExtension(const char* ext);
    FileName& KeepRoot();

    String NamePart() const;
    String ExtensionPart() const;
    bool ExtensionIs(const char* ext) const;
    bool IsRoot() const { return Length() == 3; }
    bool InRoot() const;
    bool IsNetwork() const;
    bool HasWildcards() const;
    // At most n bytes for a status line: the drive, "..." and the tail.
    String DisplayForm(int n) const;

    int Exists() const;
    int IsDirectory() const;
    int ChangeDirectory() const;
    int ChangeDirectoryAndDrive() const;
    int MakeDirectory(FileNameCreation creation);
    // Non-zero when the name's drive is a CD-ROM drive.
    int IsCdRom() const;

    // The cached well-known directory (empty before start-up, and always for
    // FN_CURRENT and unknown kinds).
    static const FileName& Cached(int kind);
    // Computes a well-known directory afresh; empty for an unknown kind.
    static FileName Compute(int kind);
    // Start-up fills the cache (program file, program directory, system
    // directory, Windows directory); shut-down empties it in reverse order.
    static void FillCache();
    static void EmptyCache();

  private:
    // Steps that every edit which builds components ends with: dot
    // components, then the root's backslash.
    int Tidy();
};

FileName operator+(const FileName& left, const FileName& right);
FileName operator+(const FileName& left, const char* right);
