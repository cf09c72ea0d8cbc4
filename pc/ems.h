// LIM expanded memory (INT 67h) over host memory. The driver is present when
// the profile gives it memory (ems=KB); its device EMMXXXX0 then opens.
#pragma once
#include <cstdint>

namespace pc::ems {

// Status codes as the driver returns them in AH (0 = success).
constexpr int ok = 0;
constexpr int invalidHandle = 0x83;
constexpr int noMoreHandles = 0x85;
constexpr int notEnoughTotalPages = 0x87;
constexpr int notEnoughFreePages = 0x88;
constexpr int logicalPageOutOfRange = 0x8A;
constexpr int physicalPageOutOfRange = 0x8B;
constexpr int mapAlreadySaved = 0x8D;
constexpr int noSavedMap = 0x8E;

constexpr int pageBytes = 16384;
constexpr int physicalPages = 4;

bool driverPresent();
std::uint16_t pageFrameSegment();    // fn 41h: E000h; 0 without a driver
std::uint8_t* pageFrame();           // the 64 KB window, physical page n at n * 16 KB
int totalPages();                    // fn 42h
int freePages();
int allocate(int pages, std::uint16_t& handle);                       // fn 43h
int map(std::uint16_t handle, int logicalPage, int physicalPage);     // fn 44h; logical -1 unmaps
int deallocate(std::uint16_t handle);                                 // fn 45h
int savePageMap(std::uint16_t handle);                                // fn 47h
int restorePageMap(std::uint16_t handle);                             // fn 48h

}  // namespace pc::ems
