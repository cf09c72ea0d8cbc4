// How a menu reaches the disk, the same in every program: a new file of a
// name nobody can guess beside the menu, every byte or nothing, then put in
// the menu's place under an advisory lock, after a check that the file on
// disk is still the one this program loaded. A read-only menu is never
// replaced. The host's side (files, locks, the rename) is a SaveHost: POSIX
// in pc/, Win32 in wincommon/.
// Portable standard C++ only: the Windows programs are built with it too.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace menulib {

// What a program knows of a menu file: whether it was there, its size, when
// it was last written (the host's own units: only compared with itself) and
// a hash of its bytes.
struct FileStamp {
    bool exists = false;
    std::uint64_t size = 0;
    std::int64_t modified = 0;
    std::uint64_t hash = 0;
};

// 64-bit FNV-1a of the bytes.
std::uint64_t menuBytesHash(std::string_view bytes);
FileStamp stampOfBytes(std::string_view bytes, std::int64_t modified);
// The same bytes (or both absent): the size and the hash agree.
bool sameContent(const FileStamp& a, const FileStamp& b);
// What a look at the folder can tell without reading the file: true when
// its presence, size or time differs from what was loaded.
bool mayHaveChanged(const FileStamp& loaded, const FileStamp& now);

// Why a save did not happen, as far as the host knows.
enum class SaveError : std::uint8_t {
    none,
    readOnlyMenu,         // the file may not be written: never replaced
    permissionDenied,
    diskFull,
    readOnlyFileSystem,
    raced,                // another program put a file there meanwhile: check again
    failed,               // anything else
};

// The message box's words for a reason: "Permission denied." and the like;
// "" when the host said nothing more.
std::string_view saveErrorReason(SaveError e);
// The program's failure message with the reason in place of its advice
// ("Save didn't work!  Check your disk!" becomes "Save didn't work!  The disk
// is full."): lead is the first sentence, advice what stands without a reason.
std::string failureMessage(std::string_view lead, std::string_view advice, SaveError e);
// "MAINMENU.ZEL is read-only: I didn't save the menu."
std::string readOnlyMenuMessage(std::string_view fileName);

// The file as it is on disk at the check.
struct DiskFile {
    FileStamp stamp;
    bool readOnly = false;   // present and not to be written by this user
};

// The host's side of the rule, for one menu file.
class SaveHost {
public:
    virtual ~SaveHost() = default;
    // Takes the lock that guards the check and the replacement; waits while
    // another program holds it. A file that is not there yet cannot be
    // locked: its creation is then checked by replace().
    virtual SaveError lock() = 0;
    virtual void unlock() = 0;
    // The file now (under the lock, when one is held).
    virtual SaveError look(DiskFile& now) = 0;
    // Writes bytes to a new file beside the menu, with the menu's mode, and
    // puts it in the menu's place; where no file was (createOnly) only if
    // none has come meanwhile (raced). Afterwards written is the new file's
    // stamp. On failure the menu is as it was and the new file is gone.
    virtual SaveError replace(std::string_view bytes, bool createOnly, FileStamp& written) = 0;
};

// The byte every program locks while it checks and replaces a menu: far
// beyond any menu, so the lock never stands in the way of a reader on a host
// whose locks are mandatory (Windows), and below 2 GB for every file system.
constexpr std::int64_t saveLockOffset = 0x7FFFFFF0;

// What the user wants when another program changed the menu on disk.
enum class ConflictAnswer : std::uint8_t { replace, loadOther, cancel };
using ConflictAsk = ConflictAnswer (*)(void* context);

enum class SaveOutcome : std::uint8_t { saved, failed, loadOther, cancelled };
struct SaveResult {
    SaveOutcome outcome = SaveOutcome::failed;
    SaveError error = SaveError::none;
    bool saved() const { return outcome == SaveOutcome::saved; }
};

// The question's texts, the same in every program.
constexpr std::string_view conflictTitle = "Another program changed this menu on disk!";
constexpr std::string_view conflictReplace = "Replace it with this menu";
constexpr std::string_view conflictLoadOther = "Load the other one (this menu's changes are lost)";
constexpr std::string_view conflictCancel = "Cancel -- don't save";

// The rule: under the lock, looks at the file; if it is no longer what
// loaded says, releases the lock and asks (the lock is never held while the
// user thinks); a replace answer holds for the file then seen, so a change
// after the question asks again. Writes and, once saved, loaded becomes the
// written file. A file that is the same as loaded asks nothing. With
// checkLoaded false (the user already agreed to replace whatever is there)
// nothing is asked.
SaveResult saveMenuFile(SaveHost& host, FileStamp& loaded, std::string_view bytes, ConflictAsk ask, void* context,
                        bool checkLoaded = true);

}  // namespace menulib
