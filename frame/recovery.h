// What autosave and recovery share: where the recovery files lie and whose they are. Each
// running program holds a lock file of its own in the recovery folder; its images' files are
// named after that lock: <owner>-<serial>.bmp (the picture, true colour; .png for a PNG image) and
// <owner>-<serial>.rec (the record: path, title, zoom and type). Files whose lock no running
// program holds are left by a program that did not close normally.
#pragma once

#include <string>

#include "files/files.h"
#include "frame/frame.h"

constexpr char kRecoveryBmp[] = ".bmp";
constexpr char kRecoveryPng[] = ".png";
// The ending of the recovery picture of an image of a file type: PNG stays PNG, the rest is BMP.
inline const char* RecoveryPictureEnding(int fileType) { return fileType == kFilePNG ? kRecoveryPng : kRecoveryBmp; }
constexpr char kRecoveryRecord[] = ".rec";
constexpr char kRecoveryLock[] = ".lock";

std::string RecoveryFolder();  // $DRAVELIN_HOME/recovery
std::string RecoveryOwner();   // this program's name for its files; made at the first call
// The files of one image of this program, without their endings.
std::string RecoveryBase(unsigned serial);
void DeleteRecoveryFile(const std::string& path);
void DeleteRecoveryPictures(const std::string& base);  // either kind of picture of these files
// The image whose serial this is, or -1 once it is closed.
int FindImageBySerial(unsigned serial);
// The image needs writing at the next autosave: it is marked changed and the clock starts.
void NoteSerialChanged(unsigned serial);
