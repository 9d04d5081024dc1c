// DOS directory search (_dos_findfirst and _dos_findnext) on a host folder.
//
// A search lists the folder once, when it starts; find_t's reserved bytes
// hold a tag and the number of the search, so a forged or stale find_t
// gives "no more files" instead of touching memory. Searches that were not
// read to their end are dropped oldest first.
#include "codepage.h"
#include "dos_time.h"
#include "drives.h"

#include <win16/dos.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <deque>
#include <dirent.h>
#include <string_view>
#include <sys/stat.h>
#include <vector>

using namespace win16;

namespace {

constexpr unsigned kFileNotFound = 2, kPathNotFound = 3, kNoMoreFiles = 18;
constexpr size_t kMaxSearches = 64;
constexpr uint32_t kTag = 0x57313646; // "F61W"

struct Entry {
    std::string longName; // host name in 1252
    std::string shortName;
    unsigned attributes = 0;
    WORD time = 0, date = 0;
    LONG size = 0;
};

struct Search {
    uint32_t id = 0;
    std::vector<Entry> entries;
    size_t next = 0;
    std::string lastLong;
};

std::deque<Search>& Searches() {
    static std::deque<Search> searches;
    return searches;
}

uint32_t nextId = 1;

// DOS wildcards: "*" any run, "?" one character; "*.*" matches every name
// and a pattern ending in "." (such as "*.") names without an extension,
// however many dots end it. One pass with one point to go back to, so a
// pattern costs no stack and is never copied.
bool Match(std::string_view pattern, std::string_view name) {
    if (pattern == "*.*")
        return true;
    if (pattern.size() > 1 && pattern.back() == '.' && pattern != "..") {
        if (name.find('.') != std::string_view::npos)
            return false;
        while (pattern.size() > 1 && pattern.back() == '.' && pattern != "..")
            pattern.remove_suffix(1);
    }
    size_t p = 0, n = 0;
    size_t star = std::string_view::npos, retry = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            retry = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || Upper1252(uint8_t(pattern[p])) ==
                                                                   Upper1252(uint8_t(name[n])))) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++retry;
        } else {
            return false;
        }
    }
    while (p < pattern.size() &&
           (pattern[p] == '*' ||
            (pattern[p] == '.' && p + 2 == pattern.size() && pattern[p + 1] == '*')))
        ++p;
    return p == pattern.size();
}

bool IsShortName(const std::string& name) {
    size_t dot = name.find('.');
    if (name == "." || name == "..")
        return true;
    std::string base = name.substr(0, dot);
    std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
    if (base.empty() || base.size() > 8 || ext.size() > 3 || ext.find('.') != std::string::npos)
        return false;
    for (char c : name)
        if (c == ' ' || c == '+' || c == ',' || c == ';' || c == '=' || c == '[' || c == ']')
            return false;
    return true;
}

// The 8.3 name DOS would show: the name itself when it fits, else the first
// six characters of the base, "~1" and the first three of the extension.
std::string ShortName(const std::string& name) {
    if (IsShortName(name))
        return UpperCase1252(name);
    size_t dot = name.find_last_of('.');
    std::string base = name.substr(0, dot == 0 ? std::string::npos : dot);
    std::string ext = dot == std::string::npos || dot == 0 ? "" : name.substr(dot + 1);
    auto clean = [](std::string s, size_t n) {
        std::string out;
        for (char c : s)
            if (c != ' ' && c != '.' && out.size() < n)
                out += std::strchr("+,;=[]", c) ? '_' : c;
        return out;
    };
    std::string shortName = clean(base, 6) + "~1";
    if (!ext.empty())
        shortName += "." + clean(ext, 3);
    return UpperCase1252(shortName);
}

bool Describe(const std::string& folder, const std::string& hostName, Entry* e) {
    struct stat st;
    if (stat((folder + "/" + hostName).c_str(), &st) != 0)
        return false;
    e->longName = hostName == "." || hostName == ".." ? hostName : HostNameToDos(hostName);
    e->shortName = ShortName(e->longName);
    e->attributes = S_ISDIR(st.st_mode) ? _A_SUBDIR : _A_ARCH;
    if (!(st.st_mode & S_IWUSR))
        e->attributes |= _A_RDONLY;
    if (hostName[0] == '.' && hostName != "." && hostName != "..")
        e->attributes |= _A_HIDDEN;
    e->size = st.st_size > 0x7FFFFFFF ? 0x7FFFFFFF : LONG(st.st_size);
    HostTimeToDos(st.st_mtime, &e->date, &e->time);
    return true;
}

void Fill(const Entry& e, find_t* found) {
    found->attrib = char(e.attributes);
    found->wr_time = e.time;
    found->wr_date = e.date;
    found->size = e.size;
    std::memset(found->name, 0, sizeof found->name);
    std::memcpy(found->name, e.shortName.c_str(),
                std::min(e.shortName.size(), sizeof found->name - 1));
}

Search* SearchOf(const find_t* found) {
    uint32_t tag, id;
    std::memcpy(&tag, found->reserved, 4);
    std::memcpy(&id, found->reserved + 4, 4);
    if (tag != kTag)
        return nullptr;
    for (Search& s : Searches())
        if (s.id == id)
            return &s;
    return nullptr;
}

void Drop(uint32_t id) {
    auto& all = Searches();
    all.erase(std::remove_if(all.begin(), all.end(), [id](const Search& s) { return s.id == id; }),
              all.end());
}

unsigned Next(Search* s, find_t* found) {
    if (s->next >= s->entries.size()) {
        Drop(s->id);
        return kNoMoreFiles;
    }
    const Entry& e = s->entries[s->next++];
    s->lastLong = e.longName;
    Fill(e, found);
    return 0;
}

} // namespace

unsigned _dos_findfirst(const char* path, unsigned attributes, struct find_t* found) {
    if (!path || !found)
        return kFileNotFound;
    std::memset(found->reserved, 0, sizeof found->reserved);
    std::string text(path);
    size_t cut = text.find_last_of("\\/:");
    std::string pattern = cut == std::string::npos ? text : text.substr(cut + 1);
    std::string folderPath = cut == std::string::npos ? "." : text.substr(0, cut + 1);
    if (folderPath.size() == 2 && folderPath[1] == ':')
        folderPath += ".";
    if (pattern.empty())
        return kFileNotFound;
    HostPath folder;
    struct stat st;
    if (!ResolveDosPath(folderPath.c_str(), &folder) || folder.found == Lookup::Missing ||
        stat(folder.host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return kPathNotFound;

    Search s;
    s.id = nextId++;
    bool root = folder.dos.size() <= 3;
    if (DIR* dir = opendir(folder.host.c_str())) {
        std::vector<std::string> names;
        while (dirent* e = readdir(dir))
            names.push_back(e->d_name);
        closedir(dir);
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            if (root && (name == "." || name == ".."))
                continue; // a root has no dot entries in DOS
            Entry e;
            if (!Describe(folder.host, name, &e))
                continue;
            // Normal, read-only and archive entries always match; the others
            // only when the caller asked for their kind.
            unsigned special = e.attributes & (_A_HIDDEN | _A_SYSTEM | _A_SUBDIR | _A_VOLID);
            if (special & ~attributes)
                continue;
            if (!Match(pattern, e.longName) && !Match(pattern, e.shortName))
                continue;
            s.entries.push_back(e);
        }
    }
    if (s.entries.empty())
        return kFileNotFound;
    auto& all = Searches();
    if (all.size() >= kMaxSearches)
        all.pop_front();
    all.push_back(std::move(s));
    std::memcpy(found->reserved, &kTag, 4);
    std::memcpy(found->reserved + 4, &all.back().id, 4);
    return Next(&all.back(), found);
}

unsigned _dos_findnext(struct find_t* found) {
    Search* s = found ? SearchOf(found) : nullptr;
    return s ? Next(s, found) : kNoMoreFiles;
}

void Win16FindLongName(const struct find_t* found, char* name, int size) {
    if (!name || size <= 0)
        return;
    name[0] = 0;
    if (!found)
        return;
    uint32_t tag, id;
    std::memcpy(&tag, found->reserved, 4);
    std::memcpy(&id, found->reserved + 4, 4);
    std::string longName;
    if (Search* s = SearchOf(found))
        longName = s->lastLong;
    else if (tag == kTag)
        longName = found->name; // the search has ended: the 8.3 name is all that is left
    size_t n = std::min(longName.size(), size_t(size - 1));
    std::memcpy(name, longName.c_str(), n);
    name[n] = 0;
}
