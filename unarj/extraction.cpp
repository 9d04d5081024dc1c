// The extraction run. Every member is checked before anything is written:
// its name must stay inside the current directory, it must be a plain file
// or folder, its method known and its data not garbled or split across
// volumes. A file is unpacked into a temporary file beside its target; the
// files are moved over their targets only once the whole archive was read
// and every CRC matched, so a damaged or cut-off archive changes nothing:
// no old file is replaced, no folder made stays and nothing is left behind.
// Should a move fail, the moves done are undone.
#include "extraction.h"

#include "dos_file.h"
#include "messages.h"
#include "name_text.h"

#include <win16/dos.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>
#include <sys/stat.h>

namespace unarj {

namespace {

constexpr int kMaxPath = 260;

// DOS date and time of a UNIX host's time stamp, in local time as DOS keeps
// it; times before 1980 become its first day.
void UnixTimeToDos(uint32_t seconds, WORD* date, WORD* time) {
    std::time_t t = std::time_t(seconds);
    std::tm local{};
    if (!localtime_r(&t, &local) || local.tm_year < 80) {
        *date = WORD(1 << 5 | 1);
        *time = 0;
        return;
    }
    if (local.tm_year > 80 + 127)
        local.tm_year = 80 + 127;
    *date = WORD((local.tm_year - 80) << 9 | (local.tm_mon + 1) << 5 | local.tm_mday);
    *time = WORD(local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2);
}

// What a DOS path names on the host. A symbolic link (or any other special
// entry) anywhere on a member's path would let it land outside the
// destination; the layer maps the DOS path, the host tells what is there.
enum class Entry {
    Missing,
    File,
    Folder,
    Other,
};

Entry Probe(const char* path) {
    char host[4096];
    struct stat st;
    if (!Win16HostPath(path, host, int(sizeof host)) || lstat(host, &st) != 0)
        return Entry::Missing;
    if (S_ISREG(st.st_mode))
        return Entry::File;
    return S_ISDIR(st.st_mode) ? Entry::Folder : Entry::Other;
}

// Removes a file of the extraction's own, read-only ones too.
void Remove(const char* path) {
    _dos_setfileattr(path, _A_NORMAL);
    _unlink(path);
}

// A copy of an old file beside it, with its time and permissions, from
// which an undo puts it back. A copy rather than a move, so that the target
// is the old file or the new one at every moment, whatever ends the program.
bool CopyForUndo(const char* path, char* backup, size_t size) {
    char host[4096];
    struct stat st;
    if (!Win16HostPath(path, host, int(sizeof host)) || lstat(host, &st) != 0)
        return false;
    HFILE from = _lopen(path, OF_READ);
    if (from == HFILE_ERROR)
        return false;
    HFILE to = Win16CreateTempFile(path, backup, int(size));
    bool ok = to != HFILE_ERROR;
    static char buffer[65536];
    for (LONG n = 1; ok && n > 0;) {
        n = _hread(from, buffer, LONG(sizeof buffer));
        ok = n >= 0 && (n == 0 || _hwrite(to, buffer, n) == n);
    }
    WORD date = 0, time = 0;
    if (ok && _dos_getftime(from, &date, &time) == 0)
        _dos_setftime(to, date, time);
    _lclose(from);
    if (to != HFILE_ERROR) {
        ok = _lclose(to) != HFILE_ERROR && ok &&
             Win16SetFileMode(backup, unsigned(st.st_mode & 0777)) == 0;
        if (!ok)
            Remove(backup);
    }
    return ok;
}

// A name as messages show it: control characters as "?".
void Printable(const char* name, char* out, size_t size) {
    size_t i = 0;
    for (; name[i] && i + 1 < size; ++i)
        out[i] = static_cast<unsigned char>(name[i]) < 0x20 || name[i] == 0x7F ? '?' : name[i];
    out[i] = '\0';
}

} // namespace

Extraction::Extraction(Command command, WORD flags, UNARJCALLBACK callback)
    : command(command), flags(flags), callback(callback) {
}

Extraction::~Extraction() {
    delete header;
    delete decoder;
}

WORD Extraction::Call(WORD type, LONG_PTR value) const {
    return callback ? callback(type, value) : 0;
}

void Extraction::Say(WORD type, const char* format, const char* name, int number) const {
    char shown[kMaxPath + ArchiveHeader::kMaxBasicSize];
    Printable(name, shown, sizeof shown);
    char message[sizeof shown + 256];
    std::snprintf(message, sizeof message, format, shown, number);
    Call(type, LONG_PTR(message));
}

void Extraction::Fail(WORD code, const char* format, const char* name, int number) {
    Say(UNARJ_ERROR, format, name, number);
    if (result == UNARJ_OK)
        result = code;
}

void Extraction::Progress(uint32_t written) {
    Call(UNARJ_WRITTEN, LONG_PTR(written));
}

WORD Extraction::Run(const char* archive) {
    HFILE file = _lopen(archive, OF_READ | OF_SHARE_DENY_WRITE);
    if (file == HFILE_ERROR) {
        Fail(UNARJ_NOT_FOUND, text::kArchiveMissing, archive);
        return result;
    }
    header = new (std::nothrow) ArchiveHeader;
    decoder = new (std::nothrow) MemberDecoder;
    DosFileSource source(file);
    if (!header || !decoder) {
        Fail(UNARJ_NO_MEMORY, text::kNoMemory, archive);
    } else if (ReadMainHeader(source, header) != HeaderStatus::Ok) {
        Fail(UNARJ_DAMAGED, text::kArchiveDamaged, archive);
    } else if (header->flags & ARJ_GARBLED) {
        Fail(UNARJ_UNSUPPORTED, text::kArchiveGarbled, archive);
    } else if (header->flags & ARJ_VOLUME) {
        Fail(UNARJ_UNSUPPORTED, text::kArchiveVolume, archive);
    } else {
        for (;;) {
            HeaderStatus status = ReadMemberHeader(source, header);
            if (status == HeaderStatus::End)
                break;
            if (status == HeaderStatus::Damaged) {
                Fail(UNARJ_DAMAGED, text::kArchiveDamaged, archive);
                break;
            }
            if (Member(source) == Next::Stop)
                break;
            uint64_t next = uint64_t(header->dataOffset) + header->packedSize;
            if (next > 0xFFFFFFFFu || !source.Seek(uint32_t(next))) {
                Fail(UNARJ_DAMAGED, text::kArchiveDamaged, archive);
                break;
            }
        }
    }
    _lclose(file);
    if (result != UNARJ_OK || !Commit())
        Discard();
    return result;
}

bool Extraction::Commit() {
    for (size_t i = 0; i < staged.size(); ++i) {
        Staged& s = staged[i];
        const char* target = s.target.c_str();
        Entry entry = Probe(target);
        bool ok = entry == Entry::Missing || entry == Entry::File;
        if (entry == Entry::File) {
            char backup[kMaxPath];
            ok = CopyForUndo(target, backup, sizeof backup);
            if (ok)
                s.backup = backup;
        }
        if (ok && Win16ReplaceFile(s.temp.c_str(), target) != 0) {
            if (!s.backup.empty())
                Win16ReplaceFile(s.backup.c_str(), target);
            s.backup.clear();
            ok = false;
        }
        if (!ok) {
            Fail(UNARJ_WRITE_ERROR, entry == Entry::Other ? text::kThroughLink : text::kCannotWrite,
                 target);
            Undo(i);
            return false;
        }
        s.temp.clear();
    }
    for (const Staged& s : staged)
        if (!s.backup.empty())
            Remove(s.backup.c_str());
    staged.clear();
    for (const FolderMode& f : folderModes)
        Win16SetFileMode(f.path.c_str(), f.mode);
    return true;
}

// Puts back the files the first `moved` moves replaced, newest first.
void Extraction::Undo(size_t moved) {
    while (moved > 0) {
        Staged& s = staged[--moved];
        if (!s.backup.empty())
            Win16ReplaceFile(s.backup.c_str(), s.target.c_str());
        else
            Remove(s.target.c_str());
        s.backup.clear();
    }
}

void Extraction::Discard() {
    for (const Staged& s : staged)
        if (!s.temp.empty())
            Remove(s.temp.c_str());
    staged.clear();
    // Folders made for this archive go too, deepest first, when empty.
    for (size_t i = madeFolders.size(); i > 0; --i)
        _rmdir(madeFolders[i - 1].c_str());
    madeFolders.clear();
}

Extraction::Next Extraction::Member(ByteSource& source) {
    char ansi[sizeof header->name];
    NameToAnsi(header->name, header->host, ansi);
    // Labels are no files; they are passed over without a word.
    if (header->fileType == FT_VOLUME_LABEL || header->fileType == FT_CHAPTER_LABEL)
        return Next::Continue;
    bool folder = header->fileType == FT_DIRECTORY;
    if (folder && command != Command::Extract)
        return Next::Continue;
    char path[kMaxPath];
    PathMode mode = command == Command::Extract ? PathMode::WithFolders : PathMode::NameOnly;
    if (!MakeTargetPath(ansi, mode, path, sizeof path)) {
        Fail(UNARJ_REFUSED, text::kUnsafeName, ansi);
        return Next::Stop;
    }
    if (!folder && header->fileType != FT_BINARY && header->fileType != FT_TEXT) {
        Fail(UNARJ_REFUSED, text::kSpecialEntry, path);
        return Next::Stop;
    }
    if (folder)
        return Folder(path);
    if (header->flags & ARJ_GARBLED) {
        Fail(UNARJ_UNSUPPORTED, text::kGarbled, path);
        return Next::Stop;
    }
    if (header->flags & (ARJ_VOLUME | ARJ_EXTFILE)) {
        Fail(UNARJ_UNSUPPORTED, text::kVolume, path);
        return Next::Stop;
    }
    if (header->method > 4) {
        Fail(UNARJ_UNSUPPORTED, text::kUnsupportedMethod, path, header->method);
        return Next::Stop;
    }
    return command == Command::Test ? TestFile(source, path) : File(source, path);
}

// Makes the first `length` bytes of `path` a folder, part by part, and
// refuses any part that is a link. The folder done last is remembered, since
// the members of one folder mostly follow each other.
bool Extraction::MakeFolders(const char* path, size_t length) {
    if (length == 0 ||
        (std::strlen(readyFolder) == length && std::memcmp(readyFolder, path, length) == 0))
        return true;
    char prefix[kMaxPath];
    for (size_t end = 1; end <= length; ++end) {
        if (end < length && path[end] != '\\')
            continue;
        std::memcpy(prefix, path, end);
        prefix[end] = '\0';
        Entry entry = Probe(prefix);
        if (entry == Entry::Other) {
            Fail(UNARJ_REFUSED, text::kThroughLink, prefix);
            return false;
        }
        if (entry == Entry::File || (entry == Entry::Missing && _mkdir(prefix) != 0)) {
            Fail(UNARJ_WRITE_ERROR, text::kCannotMakeFolder, prefix);
            return false;
        }
        if (entry == Entry::Missing)
            madeFolders.push_back(prefix);
    }
    std::memcpy(readyFolder, path, length);
    readyFolder[length] = '\0';
    return true;
}

Extraction::Next Extraction::Folder(const char* path) {
    if (!MakeFolders(path, std::strlen(path)))
        return Next::Stop;
    if (header->host == HOST_UNIX) // later members go inside: owner access stays
        folderModes.push_back({path, unsigned(header->mode & 0777) | 0700u});
    return Next::Continue;
}

WORD Extraction::Decode(ByteSource& source, ByteSink& sink, const char* path) {
    MemberData member{header->method, header->packedSize, header->originalSize, header->crc};
    switch (decoder->Decode(source, member, sink, this)) {
    case DecodeStatus::Ok:
        return UNARJ_OK;
    case DecodeStatus::Damaged:
        Fail(UNARJ_DAMAGED, text::kMemberDamaged, path);
        return UNARJ_DAMAGED;
    case DecodeStatus::CrcMismatch:
        Fail(UNARJ_CRC_ERROR, text::kCrcError, path);
        return UNARJ_CRC_ERROR;
    case DecodeStatus::WriteFailed:
        Fail(UNARJ_WRITE_ERROR, text::kDiskFull, path);
        return UNARJ_WRITE_ERROR;
    case DecodeStatus::Unsupported:
        break;
    }
    Fail(UNARJ_UNSUPPORTED, text::kUnsupportedMethod, path, header->method);
    return UNARJ_UNSUPPORTED;
}

Extraction::Next Extraction::TestFile(ByteSource& source, const char* path) {
    Call(UNARJ_NAME, LONG_PTR(path));
    Call(UNARJ_SIZE, LONG_PTR(header->originalSize));
    NullSink sink;
    WORD r = Decode(source, sink, path);
    // A CRC error spoils one member only; testing goes on with the others.
    return r == UNARJ_OK || r == UNARJ_CRC_ERROR ? Next::Continue : Next::Stop;
}

void Extraction::SetTime(HFILE file) const {
    WORD date, time;
    if (header->host == HOST_UNIX) {
        UnixTimeToDos(header->modified, &date, &time);
    } else {
        date = WORD(header->modified >> 16);
        time = WORD(header->modified & 0xFFFF);
    }
    _dos_setftime(file, date, time);
}

Extraction::Next Extraction::File(ByteSource& source, const char* path) {
    const char* name = std::strrchr(path, '\\');
    if (name && !MakeFolders(path, size_t(name - path)))
        return Next::Stop;
    Entry entry = Probe(path);
    if (entry == Entry::Other) {
        Fail(UNARJ_REFUSED, text::kThroughLink, path);
        return Next::Stop;
    }
    if (entry == Entry::Folder) {
        Fail(UNARJ_WRITE_ERROR, text::kCannotWrite, path);
        return Next::Stop;
    }
    if (entry == Entry::File) {
        if (flags & UNARJ_ASK_OVERWRITE) {
            char question[kMaxPath + 128];
            std::snprintf(question, sizeof question, text::kOverwrite, path);
            if (Call(UNARJ_QUESTION, LONG_PTR(question)) != 0)
                return Next::Continue;
        }
    }
    Call(UNARJ_NAME, LONG_PTR(path));
    Call(UNARJ_SIZE, LONG_PTR(header->originalSize));

    char temp[kMaxPath];
    HFILE file = Win16CreateTempFile(path, temp, int(sizeof temp));
    if (file == HFILE_ERROR) {
        Fail(UNARJ_WRITE_ERROR, text::kCannotWrite, path);
        return Next::Stop;
    }
    DosFileSink sink(file);
    if (Decode(source, sink, path) != UNARJ_OK) {
        _lclose(file);
        _unlink(temp);
        return Next::Stop;
    }
    SetTime(file);
    bool closed = _lclose(file) != HFILE_ERROR;
    if (closed && header->host == HOST_UNIX)
        Win16SetFileMode(temp, header->mode & 0777);
    if (!closed) {
        _unlink(temp);
        Fail(UNARJ_WRITE_ERROR, text::kCannotWrite, path);
        return Next::Stop;
    }
    staged.push_back({temp, path, ""});
    return Next::Continue;
}

} // namespace unarj
