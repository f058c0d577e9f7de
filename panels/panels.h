// The frame's panels of tool buttons and status fields: their window procedures (the frame
// creates them from CtrlTbl) and the small helpers their state setters share.
#pragma once

#include <windows.h>

LRESULT CALLBACK ZOOMPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK PENOPTSPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK OPTIONSPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK MODEPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK CMDBTNPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK MSGLINEPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK OBJSZPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK OBJTOPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK OBJFROMPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK CURSORATPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK MUSTSAVEPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ROLLOVERPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The frame menu's check mark and greyed state of a command; nothing while the frame has no menu.
void CheckFrameCommand(UINT command, BOOL on);
void EnableFrameCommand(UINT command, BOOL on);
// Makes a command the current one of a group of choices (the modes, the line styles: commands
// first .. first + count - 1, *current the index of the current one) and moves the menu's check
// mark to it; FALSE for a command outside the group or already current.
BOOL ChangeChoice(BYTE* current, UINT first, int count, UINT command);
// Repaints a panel at once, erasing; nothing before the frame has made it.
void RepaintPanel(int ctrlIdx);
