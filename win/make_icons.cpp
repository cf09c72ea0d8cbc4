// Draws the Windows programs' icons and cursor from their text pictures:
// every NAME.txt in the picture folder becomes NAME (an .ICO or a .CUR) in
// the output folder. Runs on the build machine.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int side = 32;

// The standard 16-colour palette, in the index order the pictures use.
const std::uint8_t palette[16][3] = {
    {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
    {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
    {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
    {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
};

void put16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

struct Picture {
    std::vector<std::string> rows;
    int hotX = 0, hotY = 0;
};

bool readPicture(const std::string& path, Picture& pic) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (line.rfind("hotspot", 0) == 0) {
            std::sscanf(line.c_str(), "hotspot %d %d", &pic.hotX, &pic.hotY);
            continue;
        }
        if (static_cast<int>(line.size()) != side) return false;
        pic.rows.push_back(line);
    }
    return static_cast<int>(pic.rows.size()) == side;
}

void bitmapHeader(std::vector<std::uint8_t>& out, int bits, int colours, std::uint32_t imageSize) {
    put32(out, 40);
    put32(out, side);
    put32(out, side * 2);    // colour and mask bitmaps together
    put16(out, 1);
    put16(out, bits);
    put32(out, 0);
    put32(out, imageSize);
    put32(out, 0);
    put32(out, 0);
    put32(out, colours);
    put32(out, 0);
}

// 1-bit rows are padded to 4 bytes; bitmaps run bottom-up.
std::vector<std::uint8_t> maskBits(const Picture& pic, bool (*set)(char)) {
    std::vector<std::uint8_t> bits;
    for (int y = side - 1; y >= 0; --y)
        for (int byte = 0; byte < side / 8; ++byte) {
            std::uint8_t b = 0;
            for (int i = 0; i < 8; ++i)
                if (set(pic.rows[y][byte * 8 + i])) b |= 0x80 >> i;
            bits.push_back(b);
        }
    return bits;
}

int colourIndex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;
}

std::vector<std::uint8_t> makeIcon(const Picture& pic) {
    std::vector<std::uint8_t> image;
    bitmapHeader(image, 4, 16, side * side / 2 + side * side / 8);
    for (auto& p : palette) {
        image.push_back(p[2]);
        image.push_back(p[1]);
        image.push_back(p[0]);
        image.push_back(0);
    }
    for (int y = side - 1; y >= 0; --y)
        for (int x = 0; x < side; x += 2)
            image.push_back(static_cast<std::uint8_t>(colourIndex(pic.rows[y][x]) << 4 | colourIndex(pic.rows[y][x + 1])));
    auto mask = maskBits(pic, [](char c) { return c == '.'; });
    image.insert(image.end(), mask.begin(), mask.end());

    std::vector<std::uint8_t> file;
    put16(file, 0);
    put16(file, 1);          // icon
    put16(file, 1);
    file.push_back(side);
    file.push_back(side);
    file.push_back(16);
    file.push_back(0);
    put16(file, 1);          // planes
    put16(file, 4);          // bits
    put32(file, static_cast<std::uint32_t>(image.size()));
    put32(file, 22);
    file.insert(file.end(), image.begin(), image.end());
    return file;
}

std::vector<std::uint8_t> makeCursor(const Picture& pic) {
    std::vector<std::uint8_t> image;
    bitmapHeader(image, 1, 2, side * side / 4);
    const std::uint8_t mono[2][4] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    for (auto& m : mono) image.insert(image.end(), m, m + 4);
    auto white = maskBits(pic, [](char c) { return c == 'o'; });
    auto clear = maskBits(pic, [](char c) { return c == '.'; });
    image.insert(image.end(), white.begin(), white.end());
    image.insert(image.end(), clear.begin(), clear.end());

    std::vector<std::uint8_t> file;
    put16(file, 0);
    put16(file, 2);          // cursor
    put16(file, 1);
    file.push_back(side);
    file.push_back(side);
    file.push_back(0);
    file.push_back(0);
    put16(file, pic.hotX);
    put16(file, pic.hotY);
    put32(file, static_cast<std::uint32_t>(image.size()));
    put32(file, 22);
    file.insert(file.end(), image.begin(), image.end());
    return file;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_icons PICTURE_DIR OUTPUT_DIR\n");
        return 2;
    }
    DIR* dir = opendir(argv[1]);
    if (!dir) {
        std::perror(argv[1]);
        return 1;
    }
    int status = 0;
    while (dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        if (name.size() < 8 || name.compare(name.size() - 4, 4, ".txt") != 0) continue;
        std::string target = name.substr(0, name.size() - 4);
        Picture pic;
        if (!readPicture(std::string(argv[1]) + "/" + name, pic)) {
            std::fprintf(stderr, "%s: not a %d x %d picture\n", name.c_str(), side, side);
            status = 1;
            continue;
        }
        bool cursor = target.size() > 4 && target.compare(target.size() - 4, 4, ".CUR") == 0;
        std::vector<std::uint8_t> bytes = cursor ? makeCursor(pic) : makeIcon(pic);
        std::ofstream out(std::string(argv[2]) + "/" + target, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) status = 1;
    }
    closedir(dir);
    return status;
}
