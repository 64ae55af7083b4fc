#pragma once
// Windows-1252, the code page of CSV files exported on Windows and the one CAD
// programs (LibreCAD, ezdxf) read a DXF of the drawing's release in.

// The character of a byte in Windows-1252; the five bytes it leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) keep their own value, as Windows does.
char32_t windows1252Character(unsigned char byte);
