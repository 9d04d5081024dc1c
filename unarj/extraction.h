// One run of the entry point: opens the archive, walks its members, checks
// each name and entry, unpacks through a temporary file beside the target
// and reports through the caller's callback.
#pragma once

#include "archive_header.h"
#include "byte_sink.h"
#include "member_decoder.h"
#include "target_path.h"
#include "unarj.h"

#include <cstdint>
#include <string>
#include <vector>

namespace unarj {

enum class Command {
    Extract,     // "x"
    ExtractFlat, // "e"
    Test,        // "t"
};

class Extraction final : private ProgressListener {
  public:
    Extraction(Command command, WORD flags, UNARJCALLBACK callback);
    ~Extraction() override;
    Extraction(const Extraction&) = delete;
    Extraction& operator=(const Extraction&) = delete;

    // UNARJ_OK or the first failure's result.
    WORD Run(const char* archive);

  private:
    enum class Next {
        Continue, // the member is done (or skipped), go on with the next
        Stop,     // a failure that ends the run
    };

    Next Member(ByteSource& source);
    Next Folder(const char* path);
    Next File(ByteSource& source, const char* path);
    Next TestFile(ByteSource& source, const char* path);
    bool MakeFolders(const char* path, size_t length);
    WORD Decode(ByteSource& source, ByteSink& sink, const char* path);
    void SetTime(HFILE file) const;

    // The files wait under their temporary names until the whole archive
    // was read; then they are moved into place, or all of it is undone.
    bool Commit();
    void Discard();
    void Undo(size_t moved);

    void Progress(uint32_t written) override;
    WORD Call(WORD type, LONG_PTR value) const;
    void Say(WORD type, const char* format, const char* name, int number = 0) const;
    void Fail(WORD code, const char* format, const char* name, int number = 0);

    Command command;
    WORD flags;
    UNARJCALLBACK callback;
    WORD result = UNARJ_OK;
    ArchiveHeader* header = nullptr;
    MemberDecoder* decoder = nullptr;
    char readyFolder[260] = "";

    struct Staged {
        std::string temp;   // the unpacked file, beside its target
        std::string target; // where it goes
        std::string backup; // the file it replaced, kept until the end
    };
    struct FolderMode {
        std::string path;
        unsigned mode;
    };
    std::vector<Staged> staged;
    std::vector<std::string> madeFolders; // in the order they were made
    std::vector<FolderMode> folderModes;  // applied once everything is in place
};

} // namespace unarj
