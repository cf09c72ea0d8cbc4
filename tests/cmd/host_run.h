// Runs the real programs of the program directory in a temporary folder with
// a private drive map (C: and D:), its own PATH and nothing of the caller's
// terminal.
#pragma once
#include <gtest/gtest.h>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

struct HostRun {
    int code = -1;
    pid_t pid = 0;
    std::string out, err;
};

inline std::string readText(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// A host program that prints each argument in brackets, one a line.
inline const char* const argsScript = "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done\n";

inline std::string stagedProgram(const char* name) { return std::string(ZEL_STAGE_DIR) + "/" + name; }

class HostFolder : public ::testing::Test {
protected:
    fs::path root;   // C: is root/c, D: is root/d
    std::vector<std::string> env;

    void SetUp() override {
        char tmpl[] = "/tmp/zelcmd-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root = fs::canonical(tmpl);
        for (const char* d : {"c", "d", "bin", "home", "dosdevices"}) fs::create_directories(root / d);
        fs::create_directory_symlink(root / "c", root / "dosdevices" / "c:");
        fs::create_directory_symlink(root / "d", root / "dosdevices" / "d:");
        env = {"PATH=" + (root / "bin").string() + ":/usr/bin:/bin", "HOME=" + (root / "home").string(),
               "DOSDEVICES=" + (root / "dosdevices").string()};
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path c(const std::string& rel = "") const { return rel.empty() ? root / "c" : root / "c" / rel; }

    void write(const fs::path& p, const std::string& text, bool executable = false) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
        if (executable) fs::permissions(p, fs::perms::owner_all, fs::perm_options::add);
    }
    void copyProgram(const char* name, const fs::path& dir) {
        fs::create_directories(dir);
        fs::copy_file(stagedProgram(name), dir / name, fs::copy_options::overwrite_existing);
        fs::permissions(dir / name, fs::perms::owner_all, fs::perm_options::add);
    }
    void setEnv(const std::string& name, const std::string& value) {
        for (auto& e : env)
            if (e.rfind(name + "=", 0) == 0) {
                e = name + "=" + value;
                return;
            }
        env.push_back(name + "=" + value);
    }

    // Runs argv in cwd with stdin from `input`; waits for it.
    HostRun run(const std::vector<std::string>& argv, const fs::path& cwd, const std::string& input = "") {
        write(root / "stdin.txt", input);
        fs::path out = root / "stdout.txt", err = root / "stderr.txt";
        HostRun r;
        r.pid = fork();
        if (r.pid == 0) {
            setsid();   // no controlling terminal: the test never waits for a key
            int in = open((root / "stdin.txt").c_str(), O_RDONLY);
            int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(in, 0);
            dup2(o, 1);
            dup2(e, 2);
            if (chdir(cwd.c_str()) != 0) _exit(200);
            std::vector<char*> a, ev;
            for (auto& s : argv) a.push_back(const_cast<char*>(s.c_str()));
            a.push_back(nullptr);
            for (auto& s : env) ev.push_back(const_cast<char*>(s.c_str()));
            ev.push_back(nullptr);
            execve(a[0], a.data(), ev.data());
            _exit(201);
        }
        int status = 0;
        waitpid(r.pid, &status, 0);
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        r.out = readText(out);
        r.err = readText(err);
        return r;
    }

    // Runs argv on a terminal of its own; when `prompt` shows, types `keys`.
    // r.out is everything the terminal showed; `after` gets its settings at the end.
    HostRun runOnTerminal(const std::vector<std::string>& argv, const fs::path& cwd, const std::string& prompt = "",
                          const std::string& keys = "", termios* after = nullptr) {
        HostRun r;
        int master;
        r.pid = forkpty(&master, nullptr, nullptr, nullptr);
        if (r.pid == 0) {
            if (chdir(cwd.c_str()) != 0) _exit(200);
            std::vector<char*> a, ev;
            for (auto& s : argv) a.push_back(const_cast<char*>(s.c_str()));
            a.push_back(nullptr);
            for (auto& s : env) ev.push_back(const_cast<char*>(s.c_str()));
            ev.push_back(nullptr);
            execve(a[0], a.data(), ev.data());
            _exit(201);
        }
        bool typed = prompt.empty();
        char buf[256];
        for (ssize_t n; (n = read(master, buf, sizeof buf)) > 0;) {   // until the program ends
            r.out.append(buf, static_cast<std::size_t>(n));
            if (!typed && r.out.find(prompt) != std::string::npos) {
                typed = true;
                EXPECT_EQ(::write(master, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
            }
        }
        int status = 0;
        waitpid(r.pid, &status, 0);
        if (after != nullptr) {
            EXPECT_EQ(tcgetattr(master, after), 0);
        }
        close(master);
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return r;
    }
};

// Replaces every {NAME} in text by its value.
inline std::string filled(std::string text, const std::vector<std::pair<std::string, std::string>>& values) {
    for (auto& [name, value] : values) {
        std::string key = "{" + name + "}";
        for (std::size_t p; (p = text.find(key)) != std::string::npos;) text.replace(p, key.size(), value);
    }
    return text;
}
