// The folder indexes: a few folders, the one used last kept longest.
#include "folder_index.h"

#include "codepage.h"
#include "drives.h"

#include <dirent.h>
#include <list>
#include <sys/stat.h>
#include <unordered_map>
#include <unordered_set>

namespace win16 {
namespace {

constexpr size_t kMaxIndexes = 8;

struct FolderIndex {
    std::string folder;
    struct stat seen {}; // the folder as it was when the index was last current
    std::unordered_map<std::string, std::string> names; // upper-case DOS name -> host name
    std::unordered_set<std::string> shared; // upper-case names that more than one entry has
};

std::list<FolderIndex>& Indexes() {
    static std::list<FolderIndex> indexes;
    return indexes;
}

unsigned long reads = 0;

bool SameFolder(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
           a.st_mtim.tv_nsec == b.st_mtim.tv_nsec && a.st_ctim.tv_sec == b.st_ctim.tv_sec &&
           a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

void Add(FolderIndex* index, const std::string& hostName) {
    std::string key = UpperCase1252(HostNameToDos(hostName));
    auto [at, added] = index->names.emplace(key, hostName);
    if (!added && at->second != hostName)
        index->shared.insert(key);
}

FolderIndex* Cached(const std::string& folder) {
    auto& all = Indexes();
    for (auto it = all.begin(); it != all.end(); ++it)
        if (it->folder == folder) {
            all.splice(all.begin(), all, it);
            return &all.front();
        }
    return nullptr;
}

void Forget(const std::string& folder) {
    Indexes().remove_if([&](const FolderIndex& i) { return i.folder == folder; });
}

// The index of `folder`, read again when the folder changed from outside.
FolderIndex* Current(const std::string& folder) {
    struct stat now;
    if (stat(folder.c_str(), &now) != 0) {
        Forget(folder);
        return nullptr;
    }
    FolderIndex* index = Cached(folder);
    if (index && SameFolder(index->seen, now))
        return index;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return nullptr;
    ++reads;
    if (!index) {
        auto& all = Indexes();
        if (all.size() >= kMaxIndexes)
            all.pop_back();
        all.emplace_front();
        index = &all.front();
        index->folder = folder;
    }
    index->names.clear();
    index->shared.clear();
    while (dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        if (name != "." && name != "..")
            Add(index, name);
    }
    closedir(dir);
    index->seen = now;
    return index;
}

// The folder and the name of a host path.
bool Split(const std::string& hostPath, std::string* folder, std::string* name) {
    size_t slash = hostPath.find_last_of('/');
    if (slash == std::string::npos || slash + 1 == hostPath.size())
        return false;
    *folder = slash == 0 ? "/" : hostPath.substr(0, slash);
    *name = hostPath.substr(slash + 1);
    return true;
}

// After a change of the layer's own the index holds the folder as it is
// now: it takes the folder's new times. (A change from outside in the same
// moment would go unseen until the folder changes again; exact names are
// always looked up on the host first, so this touches only other cases.)
void TakeTimes(const std::string& folder, FolderIndex* index) {
    struct stat now;
    if (stat(folder.c_str(), &now) == 0)
        index->seen = now;
    else
        Forget(folder);
}

} // namespace

bool FindNameNoCase(const std::string& folder, const std::string& dosName, std::string* hostName) {
    FolderIndex* index = Current(folder);
    if (!index)
        return false;
    auto it = index->names.find(UpperCase1252(dosName));
    if (it == index->names.end())
        return false;
    *hostName = it->second;
    return true;
}

void FolderEntryAdded(const std::string& hostPath) {
    std::string folder, name;
    FolderIndex* index = Split(hostPath, &folder, &name) ? Cached(folder) : nullptr;
    if (!index)
        return;
    Add(index, name);
    TakeTimes(folder, index);
}

void FolderEntryRemoved(const std::string& hostPath) {
    std::string folder, name;
    FolderIndex* index = Split(hostPath, &folder, &name) ? Cached(folder) : nullptr;
    if (!index)
        return;
    std::string key = UpperCase1252(HostNameToDos(name));
    if (index->shared.count(key)) {
        Forget(folder); // another entry of that name may now be the first
        return;
    }
    auto it = index->names.find(key);
    if (it != index->names.end() && it->second == name)
        index->names.erase(it);
    TakeTimes(folder, index);
}

unsigned long FolderReads() {
    return reads;
}

} // namespace win16
