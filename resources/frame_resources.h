// The frame's resources, registered together by RegisterFrameResources.
#pragma once

void RegisterFrameMenu();          // "MENU_1"
void RegisterFrameAccelerators();  // table 400
void RegisterFrameIcons();         // 300 and 302
