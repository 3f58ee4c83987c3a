#pragma once
// The tool table: every editing tool and one-click toolbar command, in tool-number order, with the
// columns that never change: shown, command, icon, hotkey [ctrl, shift, alt, virtual key] and the
// modules that offer it. The scripts each row runs are bound by the tool's own file.
//
//     X(Number, Shown, Command, Icon, Ctrl, Shift, Alt, Key, Modules)

namespace qor::tools {

// Module masks, bit n for module number n; module 0 is never set, module 11 is set though no module
// has that number.
constexpr unsigned EVERY_MODULE = 0x7FFEu;
constexpr unsigned CANVAS_MODULES = (1u << 1) | (1u << 2) | (1u << 3);
constexpr unsigned OAM_MODULE = 1u << 2;
constexpr unsigned NAM_AND_CHR_MODULES = (1u << 1) | (1u << 3);

}  // namespace qor::tools

#define QOR_TOOL_TABLE(X)                                                                                              \
    X(0, 1, 1, 13, 1, 0, 0, 78, EVERY_MODULE)                                                                          \
    X(1, 1, 1, 14, 1, 0, 0, 79, EVERY_MODULE)                                                                          \
    X(2, 1, 1, 15, 1, 0, 0, 83, EVERY_MODULE)                                                                          \
    X(3, 1, 1, 17, 1, 0, 0, 82, EVERY_MODULE)                                                                          \
    X(4, 1, 0, 18, 0, 0, 0, 80, CANVAS_MODULES)                                                                        \
    X(5, 1, 0, 19, 0, 0, 0, 83, CANVAS_MODULES)                                                                        \
    X(6, 1, 0, 20, 0, 0, 0, 66, CANVAS_MODULES)                                                                        \
    X(7, 1, 0, 21, 0, 0, 0, 65, CANVAS_MODULES)                                                                        \
    X(8, 1, 0, 68, 0, 0, 0, 81, OAM_MODULE)                                                                            \
    X(9, 1, 0, 23, 0, 0, 0, 70, CANVAS_MODULES)                                                                        \
    X(10, 1, 0, 24, 0, 0, 0, 73, CANVAS_MODULES)                                                                       \
    X(11, 1, 0, 26, 0, 0, 0, 84, NAM_AND_CHR_MODULES)                                                                  \
    X(12, 1, 0, 27, 0, 0, 0, 90, CANVAS_MODULES)                                                                       \
    X(13, 1, 0, 28, 0, 0, 0, 76, CANVAS_MODULES)                                                                       \
    X(14, 1, 0, 30, 0, 0, 0, 87, CANVAS_MODULES)                                                                       \
    X(15, 1, 0, 31, 0, 0, 0, 82, CANVAS_MODULES)                                                                       \
    X(16, 1, 0, 33, 0, 0, 0, 69, CANVAS_MODULES)                                                                       \
    X(17, 0, 0, 33, 0, 1, 0, 69, CANVAS_MODULES)                                                                       \
    X(18, 1, 1, 35, 0, 0, 0, 37, CANVAS_MODULES)                                                                       \
    X(19, 1, 1, 36, 0, 0, 0, 39, CANVAS_MODULES)                                                                       \
    X(20, 1, 1, 37, 0, 0, 0, 40, CANVAS_MODULES)                                                                       \
    X(21, 1, 1, 38, 0, 0, 0, 38, CANVAS_MODULES)                                                                       \
    X(22, 1, 1, 39, 0, 1, 0, 39, CANVAS_MODULES)                                                                       \
    X(23, 1, 1, 40, 0, 1, 0, 38, CANVAS_MODULES)                                                                       \
    X(24, 1, 1, 41, 1, 0, 0, 39, CANVAS_MODULES)                                                                       \
    X(25, 1, 1, 43, 1, 0, 0, 37, CANVAS_MODULES)
