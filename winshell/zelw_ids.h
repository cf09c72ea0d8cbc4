// Control and command numbers of the shell's resources and window.
#pragma once

#define IDC_ITEMLIST 114
#define IDC_ANSWER 200
#define IDC_PROMPT 300

#define CMD_RUN 1
#define CMD_HELP 300
#define CMD_EDITOR 301
#define CMD_TITLEBAR 302
#define CMD_BIG 303
#define CMD_ICON 304
#define CMD_QUIT 305
#define CMD_ABOUT 999
// The system menu's twins of 300-305 and the accelerators' (taken modulo 1000).
#define SYS_HELP 400
#define SYS_EDITOR 401
#define SYS_TITLEBAR 402
#define SYS_BIG 403
#define SYS_ICON 404
#define SYS_QUIT 405
#define ACC_HELP 1400
#define ACC_EDITOR 1401
#define ACC_TITLEBAR 1402
#define ACC_BIG 1403
#define ACC_ICON 1404
#define ACC_QUIT 1405
