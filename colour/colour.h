// The colour panels down the left of the frame: their window procedures (the frame creates them
// from CtrlTbl).
#pragma once

#include <windows.h>

LRESULT CALLBACK USERCLRPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK DITHCLRPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK CLEARPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK SOLIDCLRPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
