// Runs a fuzz target without libFuzzer: every file under the given folders,
// then random mutations of them for --seconds. An input that crashes the
// target, or takes it more than 10 s, is written to crash-input (or
// hang-input) in the current folder, so it can be replayed.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// The input being run, for the signal handlers.
const std::string* current = nullptr;

void keep(const char* file) {
    if (!current) return;
    int fd = open(file, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    ssize_t ignored = write(fd, current->data(), current->size());
    (void)ignored;
    close(fd);
}

void onCrash(int sig) {
    keep("crash-input");
    static const char text[] = "fuzz target crashed; the input is in crash-input\n";
    ssize_t ignored = write(2, text, sizeof text - 1);
    (void)ignored;
    signal(sig, SIG_DFL);
    raise(sig);
}

void onHang(int) {
    keep("hang-input");
    static const char text[] = "fuzz target hung on one input for 10 s; the input is in hang-input\n";
    ssize_t ignored = write(2, text, sizeof text - 1);
    (void)ignored;
    _exit(1);
}

void runOne(const std::string& input) {
    current = &input;
    alarm(10);
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    alarm(0);
    current = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 10;
    std::vector<std::string> seeds;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) seconds = std::atof(argv[++i]);
        else seeds.push_back(argv[i]);
    }
    for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) signal(sig, onCrash);
    signal(SIGALRM, onHang);
    std::vector<std::string> corpus;
    for (const auto& s : seeds) {
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(s, ec);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (ec || !it->is_regular_file()) continue;
            std::ifstream in(it->path(), std::ios::binary);
            corpus.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    if (corpus.empty()) corpus.push_back("\"1555001 1\r\n\r\nItem\r\nCMD\r\n\r\n");
    for (const auto& c : corpus) runOne(c);
    std::mt19937 rng(12345);
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    long runs = 0;
    while (std::chrono::steady_clock::now() < end) {
        std::string d = corpus[rng() % corpus.size()];
        int edits = 1 + rng() % 16;
        for (int e = 0; e < edits; ++e) {
            switch (rng() % 5) {
            case 0: if (!d.empty()) d[rng() % d.size()] = static_cast<char>(rng()); break;
            case 1: d.insert(d.begin() + (d.empty() ? 0 : rng() % d.size()), static_cast<char>(rng())); break;
            case 2: if (!d.empty()) d.erase(rng() % d.size(), 1 + rng() % 8); break;
            case 3: d.append(std::string(rng() % 600, static_cast<char>(rng()))); break;
            case 4: if (!d.empty()) { auto p = rng() % d.size(); d.insert(p, d.substr(p, rng() % 64)); } break;
            }
        }
        if (d.size() > 200000) d.resize(200000);
        runOne(d);
        ++runs;
    }
    std::cout << runs << " runs, no crash\n";
    return 0;
}
