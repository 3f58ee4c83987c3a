#pragma once
// The glyph maps of the six sprite fonts: the i-th character of a map is drawn with the i-th frame of
// its font's sheet. The sheets are rendered from these same maps at build time, so the two cannot
// drift apart.

#include <string_view>

namespace qor::ui {

// The interface font: printable ASCII from "!" with apostrophes and brackets standing in for the
// characters it has no glyph for, accented Latin letters, then kana; the vertical bar comes last.
inline constexpr std::string_view RETRO_MAP
    = "!'#$%¨'()'+,-./"
      "0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_'abcdefghijklmnopqrstuvwxyz[\\]~"
      "àãáâéêíóôõúçÇあいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやホゆ中よらりるれろぁぃぅぇ"
      "ぉゃ "
      "ゅーょわんっ。をがぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽアイウエオカキクケコサシスセソァィゥタチツッテ"
      "トナニヌネノハヒフヘホマミムメモヤャユュヨョラリルレロワヲンェォガギグゲゴザジズゼゾダヂヅデドバビブベボパピプペ"
      "ポ|";
// The outlined twin has no vertical bar.
inline constexpr std::string_view RETRO_CONTOUR_MAP = RETRO_MAP.substr(0, RETRO_MAP.size() - 1);
inline constexpr std::string_view HEX_MAP = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ: abcdefghijklmnopqrstuvwxyz$->»";
// The hex viewer's code page: the graphic symbols of codes 1 to 31, then codes 32 to 255 without the
// backslash and the pilcrow, with the house symbol at 127.
inline constexpr std::string_view HEX_EDITOR_MAP
    = "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼ "
      "!\"#$%&'()*+,-./"
      "0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[]^_`abcdefghijklmnopqrstuvwxyz{|}~"
      "⌂ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜø£Ø×ƒáíóúñÑªº¿®¬½¼¡«»░▒▓│┤ÁÂÀ©╣║╗╝¢¥┐└┴┬├─┼ãÃ╚╔╩╦╠═╬¤ðÐÊËÈıÍÎÏ┘┌█▄¦Ì▀ÓßÔÒõÕµþÞÚÛÙýÝ¯"
      "´\u00AD±‗¾§÷¸°¨·¹³²■\u00A0";
inline constexpr std::string_view SEGA_MAP
    = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ: abcdefghijklmnopqrstuvwxyz$()+-=§¨►▼◄▲↔↨░█[]↑↓⌠⌡";
inline constexpr std::string_view SEGA_CONTOUR_MAP
    = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ: abcdefghijklmnopqrstuvwxyz$()+-=.,";

}  // namespace qor::ui
