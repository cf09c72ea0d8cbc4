#include "dos/services/text_file.h"

#include <algorithm>
#include <cstring>
#include "pc/dos.h"
#include "pc/memory.h"

namespace zel {

namespace {

constexpr int notEnoughMemory = 8;

void releaseBuffer(TextFile& f) {
    if (f.buffer) pc::memory::release(f.buffer, textBufferSize);
    f.buffer = nullptr;
}

// What a file still holds goes: an unfinished write leaves no temporary.
void abandon(TextFile& f) {
    if (f.handle >= 0) {
        pc::dos::close(f.handle);
        if (f.writing) pc::dos::remove(f.temporary);
        f.handle = -1;
    }
    releaseBuffer(f);
}

void resetState(TextFile& f) {
    abandon(f);
    f.handle = -1;
    f.bytes = nullptr;
    f.sink = nullptr;
    f.fill = f.pos = 0;
    f.endOfData = false;
    f.error = 0;
    f.target.clear();
    f.temporary.clear();
}

const std::uint8_t* data(const TextFile& f) { return f.bytes ? f.bytes : f.buffer; }

// True when there is at least one unread byte in the buffer.
bool refill(TextFile& f) {
    if (f.pos < f.fill) return true;
    f.pos = f.fill = 0;
    if (f.endOfData || f.handle < 0 || !f.buffer) return false;
    std::size_t got = 0;
    int e = pc::dos::read(f.handle, f.buffer, textBufferSize, got);
    if (e != 0 || got == 0) {
        // A read error ends the data like the end of the file; the menu
        // keeps what was read before it.
        if (e != 0 && f.error == 0) f.error = e;
        f.endOfData = true;
        return false;
    }
    f.fill = std::min(got, textBufferSize);
    return true;
}

int flush(TextFile& f) {
    if (f.error != 0) return f.error;
    if (f.fill == 0) return 0;
    std::size_t written = 0;
    int e = pc::dos::write(f.handle, f.buffer, f.fill, written);
    if (e == 0 && written != f.fill) e = pc::dos::diskFull;
    f.fill = 0;
    f.error = e;
    return e;
}

void put(TextFile& f, const char* p, std::size_t n) {
    if (f.sink) {
        f.sink->append(p, n);
        return;
    }
    while (n > 0 && f.error == 0) {
        if (f.fill == textBufferSize) {
            flush(f);
            continue;
        }
        std::size_t k = std::min(n, textBufferSize - f.fill);
        std::memcpy(f.buffer + f.fill, p, k);
        f.fill += k;
        p += k;
        n -= k;
    }
}

}  // namespace

int openTextRead(TextFile& f, std::string_view dosPath) {
    resetState(f);
    f.writing = false;
    f.target = std::string(dosPath);
    f.buffer = static_cast<std::uint8_t*>(pc::memory::allocate(textBufferSize));
    if (!f.buffer) return notEnoughMemory;
    int handle = -1;
    int e = pc::dos::open(dosPath, 0, handle);
    if (e != 0) {
        releaseBuffer(f);
        return e;
    }
    f.handle = handle;
    return 0;
}

void openTextBytes(TextFile& f, std::string_view bytes) {
    resetState(f);
    f.writing = false;
    f.bytes = reinterpret_cast<const std::uint8_t*>(bytes.data());
    f.fill = bytes.size();
    f.endOfData = true;   // nothing to read beyond them
}

void openTextMemory(TextFile& f, std::string& out) {
    resetState(f);
    f.writing = true;
    f.sink = &out;
}

bool textOpen(const TextFile& f) { return f.handle >= 0 || f.bytes != nullptr || f.sink != nullptr; }

int openTextWrite(TextFile& f, std::string_view dosPath) {
    resetState(f);
    f.writing = true;
    f.target = pc::dos::throughLinks(dosPath);
    f.buffer = static_cast<std::uint8_t*>(pc::memory::allocate(textBufferSize));
    if (!f.buffer) return notEnoughMemory;
    int handle = -1;
    int e = pc::dos::createTemporary(f.target, handle, f.temporary);
    if (e != 0) {
        releaseBuffer(f);
        return e;
    }
    f.handle = handle;
    return 0;
}

bool textEof(TextFile& f) {
    if (f.writing) return true;
    return !refill(f);
}

std::string readTextLine(TextFile& f, std::size_t maxKeep) {
    std::string out;
    if (f.writing) return out;
    while (refill(f)) {
        const std::uint8_t* start = data(f) + f.pos;
        std::size_t n = f.fill - f.pos;
        std::size_t k = 0;
        while (k < n && start[k] != '\r' && start[k] != '\n') ++k;
        if (out.size() < maxKeep)
            out.append(reinterpret_cast<const char*>(start), std::min(k, maxKeep - out.size()));
        if (k == n) {
            f.pos = f.fill;
            continue;
        }
        bool cr = start[k] == '\r';
        f.pos += k + 1;
        // CR LF may straddle two buffer loads.
        if (cr && refill(f) && data(f)[f.pos] == '\n') ++f.pos;
        break;
    }
    return out;
}

std::string_view readTextChunk(TextFile& f) {
    if (f.writing || !refill(f)) return {};
    std::string_view chunk(reinterpret_cast<const char*>(data(f)) + f.pos, f.fill - f.pos);
    f.pos = f.fill;
    return chunk;
}

int writeTextBytes(TextFile& f, std::string_view bytes) {
    if (!f.writing || (!f.buffer && !f.sink)) return f.error != 0 ? f.error : pc::dos::invalidHandle;
    put(f, bytes.data(), bytes.size());
    return f.error;
}

int writeTextLine(TextFile& f, std::string_view text) {
    if (!f.writing || (!f.buffer && !f.sink)) return f.error != 0 ? f.error : pc::dos::invalidHandle;
    put(f, text.data(), text.size());
    put(f, "\r\n", 2);
    return f.error;
}

int closeText(TextFile& f) {
    int result = f.error;
    if (f.handle >= 0) {
        if (f.writing) {
            flush(f);
            result = f.error;
        }
        int e = pc::dos::close(f.handle);
        if (result == 0 && f.writing) result = e;
        f.handle = -1;
        if (f.writing) {
            if (result == 0) result = pc::dos::rename(f.temporary, f.target);
            // The old file stays as it was; only the half-written copy goes.
            if (result != 0) pc::dos::remove(f.temporary);
        }
    }
    releaseBuffer(f);
    f.bytes = nullptr;
    f.sink = nullptr;
    f.fill = f.pos = 0;
    f.endOfData = true;
    f.error = result;
    return result;
}

TextFile::~TextFile() { abandon(*this); }

}  // namespace zel
