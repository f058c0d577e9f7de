// The document commands' own declarations, shared by their files in frame/.
#pragma once

#include "frame/frame.h"

int MainCommand(unsigned cmd);
void OpenViaNew(LPCSTR name);
void OpenViaFile(LPCSTR path);
void OpenViaClipboard();
int GetFileName(char* buffer, int open, int fileType);  // buffer: kPathSize bytes
void OpenPatternBmp(int brushIdx);  // 20-23: user pattern 1-4 as an 8 x 8 image
void SavePatternBmp(int bmpIdx);
BOOL CALLBACK ZOOMSETUPPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

// An image file of a type written from a bitmap: 1 when the whole file was written.
int WriteImageFile(int type, HBITMAP hbm, LPCSTR path);

inline int ImagePattern(const tagBMPINFO& bmp) { return (bmp.flags & kPatternMask) >> kPatternShift; }
inline int ImageFileType(const tagBMPINFO& bmp) { return (bmp.flags & kFileTypeMask) >> kFileTypeShift; }

// An image saved: no longer altered, and the save light goes off when it is the one shown (the
// question at closing saves other images too).
void ImageSaved(int bmpIdx);
// Save (FALSE) or Save As (TRUE) of the current image: 0 when the user cancelled the dialog.
int SaveImage(BOOL saveAs);
// The Zoom Settings dialog; when a factor changed every view is sized and repainted anew.
void RunZoomSettings();
