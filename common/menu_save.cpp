/*
 * Saves a menu through a host without silently overwriting what another program wrote, and words
 * the failures. Stamps of the file carry the decision: saveMenuFile() compares the one from
 * loading, or the one the user agreed to replace, with a fresh look under the lock. Every turn of
 * its loop takes the lock anew and releases it before asking or returning.
 */
#include "common/menu_save.h"

namespace menulib {

std::uint64_t menuBytesHash(std::string_view bytes) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (char c : bytes) {
        // Without the cast a byte above 127 could be sign-extended and change the upper bits of
        // the hash.
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ull;
    }
    return h;
}

FileStamp stampOfBytes(std::string_view bytes, std::int64_t modified) {
    return FileStamp{true, bytes.size(), modified, menuBytesHash(bytes)};
}

// The modified time takes no part, so a file rewritten with the same bytes raises no conflict.
bool sameContent(const FileStamp& a, const FileStamp& b) {
    if (a.exists != b.exists) return false;
    return !a.exists || (a.size == b.size && a.hash == b.hash);
}

bool mayHaveChanged(const FileStamp& loaded, const FileStamp& now) {
    if (loaded.exists != now.exists) return true;
    return loaded.exists && (loaded.size != now.size || loaded.modified != now.modified);
}

std::string_view saveErrorReason(SaveError e) {
    switch (e) {
    case SaveError::permissionDenied: return "Permission denied.";
    case SaveError::diskFull: return "The disk is full.";
    case SaveError::readOnlyFileSystem: return "The disk is read-only.";
    default: return "";
    }
}

std::string failureMessage(std::string_view lead, std::string_view advice, SaveError e) {
    std::string_view reason = saveErrorReason(e);
    return std::string(lead) + "  " + std::string(reason.empty() ? advice : reason);
}

std::string readOnlyMenuMessage(std::string_view fileName) {
    return std::string(fileName) + " is read-only: I didn't save the menu.";
}

namespace {

SaveResult result(SaveOutcome o, SaveError e = SaveError::none) { return SaveResult{o, e}; }

}  // namespace

SaveResult saveMenuFile(SaveHost& host, FileStamp& loaded, std::string_view bytes, ConflictAsk ask, void* context,
                        bool checkLoaded) {
    // The file the user agreed to replace, once asked.
    FileStamp agreed;
    // With checkLoaded false the question counts as answered from the start, and agreed stays
    // unused.
    bool answered = !checkLoaded;
    for (;;) {
        SaveError e = host.lock();
        if (e != SaveError::none) return result(SaveOutcome::failed, e);
        DiskFile now;
        e = host.look(now);
        if (e == SaveError::none && now.readOnly) e = SaveError::readOnlyMenu;
        if (e != SaveError::none) {
            host.unlock();
            return result(SaveOutcome::failed, e);
        }
        // Once answered, the file is measured against agreed instead of loaded. If it changes from
        // X to Y while the question about X is open, Y does not match and the user is asked again.
        bool known = answered ? (!checkLoaded || sameContent(agreed, now.stamp)) : sameContent(loaded, now.stamp);
        if (!known) {
            host.unlock();
            // Without a callback nobody can agree, so a conflict cancels the save.
            ConflictAnswer a = ask ? ask(context) : ConflictAnswer::cancel;
            if (a == ConflictAnswer::loadOther) return result(SaveOutcome::loadOther);
            if (a != ConflictAnswer::replace) return result(SaveOutcome::cancelled);
            agreed = now.stamp;
            answered = true;
            continue;
        }
        FileStamp written;
        e = host.replace(bytes, !now.stamp.exists, written);
        host.unlock();
        if (e == SaveError::raced) {
            // Someone created the file between the look and the rename: what
            // they wrote is not what the user agreed to replace.
            answered = false;
            checkLoaded = true;
            continue;
        }
        if (e != SaveError::none) return result(SaveOutcome::failed, e);
        // Only a finished save moves loaded on; after a failure or a cancel the next save still
        // compares with the file first loaded or last saved.
        loaded = written;
        return result(SaveOutcome::saved);
    }
}

}  // namespace menulib
