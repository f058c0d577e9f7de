// The program's message box: its layout around the text, the buttons and answers of every type,
// the default button, the screen edges, the system-modal template, and boxes inside boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>
#include <windows.h>

#include "metal/msgbox.h"
#include "resources/resources.h"
#include "support/case_folder.h"
#include "support/headless_fixture.h"
#include "win/dvextras.h"

namespace {

using dvtest::HeadlessTest;

// What a waiting box shows: its window, its items' screen rectangles by id, its texts.
struct tagBOXSEEN {
    HWND box = nullptr;
    RECT window{};
    std::map<int, RECT> items;
    RECT client{};               // on the screen
    std::vector<int> buttonRow;  // the push buttons' ids from left to right
    std::vector<std::string> buttonTexts;
    std::string caption, text;
    int focusId = 0;
};

std::string TextOf(HWND hwnd)
{
    char text[256] = "";
    GetWindowText(hwnd, text, sizeof text);
    return text;
}

tagBOXSEEN Seen(HWND box)
{
    tagBOXSEEN seen;
    seen.box = box;
    GetWindowRect(box, &seen.window);
    for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        RECT r;
        GetWindowRect(c, &r);
        seen.items[GetDlgCtrlID(c)] = r;
        if (GetDlgCtrlID(c) >= IDOK && GetDlgCtrlID(c) <= IDNO)
            seen.buttonRow.push_back(GetDlgCtrlID(c));
    }
    std::sort(seen.buttonRow.begin(), seen.buttonRow.end(),
              [&](int a, int b) { return seen.items[a].left < seen.items[b].left; });
    for (int id : seen.buttonRow)
        seen.buttonTexts.push_back(TextOf(GetDlgItem(box, id)));
    GetClientRect(box, &seen.client);
    POINT origin{0, 0};
    ClientToScreen(box, &origin);
    OffsetRect(&seen.client, origin.x, origin.y);
    seen.caption = TextOf(box);
    seen.text = TextOf(GetDlgItem(box, kMsgTextItem));
    seen.focusId = GetFocus() ? GetDlgCtrlID(GetFocus()) : 0;
    return seen;
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Show(const RECT& r)
{
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + ")";
}

// Pixels of the box's icon item that differ from the picture, or (picture 0) from the face of the
// box's top left margin (the same pixel of the 8 x 8 brush pattern, for displays that dither it).
int IconPixelsOtherThan(HWND box, const RECT& icon, WORD picture)
{
    HDC dc = GetDC(box);
    POINT at{icon.left, icon.top};
    ScreenToClient(box, &at);
    HBITMAP bitmap = picture ? LoadBitmap(nullptr, MAKEINTRESOURCE(picture)) : nullptr;
    HDC pictureDc = CreateCompatibleDC(dc);
    HGDIOBJ old = bitmap ? SelectObject(pictureDc, bitmap) : nullptr;
    int differ = 0;
    for (int y = 0; y < kMsgIconHeight; ++y)
        for (int x = 0; x < kMsgIconWidth; ++x)
            differ += GetPixel(dc, at.x + x, at.y + y) !=
                      (bitmap ? GetPixel(pictureDc, x, y) : GetPixel(dc, (at.x + x) % 8, (at.y + y) % 8));
    if (old)
        SelectObject(pictureDc, old);
    DeleteDC(pictureDc);
    if (bitmap)
        DeleteObject(bitmap);
    ReleaseDC(box, dc);
    return picture && !bitmap ? -1 : differ;
}

class MsgBox : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        RegisterMetalResources();
        RegisterMessageBoxResources();
        InitMetal();
        owner = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 80, 440, 320);  // centred on (320, 240)
    }
    void TearDown() override
    {
        WrapMetal();
        HeadlessTest::TearDown();
    }

    // Shows a box owned by `by`; while it waits, `answer` looks at it and queues the input that ends it.
    int Ask(HWND by, LPCSTR text, LPCSTR caption, UINT flags, std::function<void(const tagBOXSEEN&)> answer)
    {
        whenIdle.push_back([this, answer] {
            Pump();  // the box paints
            answer(Seen(GetActiveWindow()));
        });
        return MetalMsgBox(by, text, caption, flags);
    }
    int Ask(LPCSTR text, LPCSTR caption, UINT flags, std::function<void(const tagBOXSEEN&)> answer)
    {
        return Ask(owner, text, caption, flags, answer);
    }
    void ClickItem(const tagBOXSEEN& seen, int id, backend::MouseButton button = backend::MouseButton::Left)
    {
        const RECT& r = seen.items.at(id);
        QueueClick((r.left + r.right) / 2, (r.top + r.bottom) / 2, button);
    }

    HWND owner = nullptr;

public:
    void TapFromOutside(unsigned vkey) { QueueTap(vkey); }
};

// ---- layout ----

struct tagLAYOUTCASE {
    const char* name;
    const char* text;
    const char* caption;
    UINT flags;
    const char* title;
    RECT window;
    RECT icon;  // empty: no icon item
    RECT text_;
    std::vector<RECT> buttons;  // left to right
};

// The box's bold font measures "Insufficient Memory!" 104 x 12, "Ok?" 20 x 12, a line 12 high;
// one button is 51 x 21. The owner's centre is (320, 240).
const tagLAYOUTCASE LayoutTbl[] = {
    {"one line beside the stop sign, Ok centred under both", "Insufficient Memory!", nullptr, MB_ICONHAND, "Error",
     {218, 161, 423, 302}, {238, 198, 282, 245}, {298, 215, 403, 245}, {{295, 261, 346, 282}}},
    {"a short text above a wider row", "Ok?", nullptr, MB_YESNOCANCEL, "Error",
     {208, 178, 433, 285}, {}, {310, 215, 331, 228},
     {{228, 244, 279, 265}, {295, 244, 346, 265}, {362, 244, 413, 265}}},
    {"three lines centred beside the icon", "Line one\nThe second line is longer\nThree", "Question",
     MB_ICONQUESTION | MB_OKCANCEL, "Question",
     {208, 161, 433, 302}, {228, 198, 272, 245}, {288, 203, 413, 245}, {{261, 261, 312, 282}, {328, 261, 379, 282}}},
    {"four lines, taller than the icon", "One\nTwo\nThree\nFour", nullptr, MB_ICONEXCLAMATION, "Error",
     {255, 160, 385, 303}, {275, 197, 319, 244}, {335, 197, 365, 246}, {{294, 262, 345, 283}}},
    {"no icon", "Insufficient Memory!", nullptr, MB_OK, "Error",
     {248, 178, 393, 285}, {}, {268, 215, 373, 228}, {{295, 244, 346, 265}}},
    {"icon value 5 keeps the icon's place", "Insufficient Memory!", nullptr, 0x50, "Error",
     {218, 161, 423, 302}, {238, 198, 282, 245}, {298, 215, 403, 245}, {{295, 261, 346, 282}}},
    {"icon value 15 keeps the icon's place", "Insufficient Memory!", nullptr, 0xF0 | MB_OK, "Error",
     {218, 161, 423, 302}, {238, 198, 282, 245}, {298, 215, 403, 245}, {{295, 261, 346, 282}}},
    {"no buttons: no row below the text", "Insufficient Memory!", nullptr, MB_ICONHAND | kMsgNoButtons, "Error",
     {218, 180, 423, 284}, {238, 217, 282, 264}, {298, 234, 403, 264}, {}},
};

TEST_F(MsgBox, LayoutAroundTheTextIconAndButtons)
{
    RECT text = MeasureMsgText("Insufficient Memory!", 640);
    ASSERT_EQ(text.right, 105);  // the rectangles below were worked out for these sizes
    ASSERT_EQ(text.bottom, 13);
    for (const tagLAYOUTCASE& c : LayoutTbl) {
        SCOPED_TRACE(c.name);
        tagBOXSEEN seen;
        Ask(c.text, c.caption, c.flags, [&](const tagBOXSEEN& s) {
            seen = s;
            if (c.buttons.empty())
                QueueTap('X');  // a box without buttons ends on any character
            else
                QueueTap(VK_RETURN);
        });
        EXPECT_EQ(seen.caption, c.title);
        EXPECT_EQ(seen.text, c.text);
        EXPECT_PRED2(SameRect, seen.window, c.window) << Show(seen.window);
        // The client area is the window less a 4-pixel frame and a 21-pixel caption and frame.
        RECT client{c.window.left + 4, c.window.top + 21, c.window.right - 4, c.window.bottom - 4};
        EXPECT_PRED2(SameRect, seen.client, client) << Show(seen.client);
        bool icon = !IsRectEmpty(&c.icon);
        ASSERT_EQ(seen.items.count(kMsgIconItem), icon ? 1u : 0u);
        if (icon) {
            EXPECT_PRED2(SameRect, seen.items[kMsgIconItem], c.icon) << Show(seen.items[kMsgIconItem]);
        }
        EXPECT_PRED2(SameRect, seen.items[kMsgTextItem], c.text_) << Show(seen.items[kMsgTextItem]);
        ASSERT_EQ(seen.buttonRow.size(), c.buttons.size());
        for (size_t k = 0; k < c.buttons.size(); ++k)
            EXPECT_PRED2(SameRect, seen.items[seen.buttonRow[k]], c.buttons[k]) << Show(seen.items[seen.buttonRow[k]]);
    }
}

// A box without an owner sends no word that it waits; a timer due when it starts looks at it instead.
tagBOXSEEN OwnerlessSeen;
void CALLBACK LookAtOwnerlessBox(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    OwnerlessSeen = Seen(GetActiveWindow());
    static_cast<MsgBox*>(HeadlessTest::current)->TapFromOutside(VK_RETURN);
}

TEST_F(MsgBox, WithoutOwnerCentredOnTheScreen)
{
    SetTimer(nullptr, 0, 1, LookAtOwnerlessBox);
    headless->advanceClock(1);  // due once the box's loop looks for messages
    EXPECT_EQ(MetalMsgBox(nullptr, "Insufficient Memory!", nullptr, MB_OK), IDOK);
    EXPECT_PRED2(SameRect, OwnerlessSeen.window, (RECT{248, 178, 393, 285})) << Show(OwnerlessSeen.window);
    // A text larger than the screen is kept 16 pixels inside on the left, and at the top low
    // enough for its caption.
    tagMSGBOXPLACE p = PlaceMsgBox({0, 0, 700, 500}, TRUE, 0, {51, 21}, {0, 0, 640, 480}, {640, 480});
    EXPECT_PRED2(SameRect, p.client, (RECT{16, 33, 808, 565})) << Show(p.client);
    EXPECT_PRED2(SameRect, p.text, (RECT{76, 16, 776, 516})) << Show(p.text);
}

struct tagEDGECASE {
    const char* name;
    int x, y, w, h;  // the owner's window
    RECT window;     // the box's
};

// A box of 137 x 82 client pixels; the client area stays 16 pixels inside the 640 x 480 screen,
// so the window's frame 12; at the top the window's caption keeps those 12 pixels too.
const tagEDGECASE EdgeTbl[] = {
    {"owner near the right edge", 500, 100, 300, 200, {483, 138, 628, 245}},
    {"owner past the left and top edges", -200, -100, 300, 200, {12, 12, 157, 119}},
    {"owner at the top edge", 200, 0, 240, 60, {248, 12, 393, 119}},
    {"owner near the bottom edge", 200, 400, 240, 200, {248, 361, 393, 468}},
};

TEST_F(MsgBox, KeptSixteenPixelsInsideTheScreen)
{
    for (const tagEDGECASE& c : EdgeTbl) {
        SCOPED_TRACE(c.name);
        HWND near = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, c.x, c.y, c.w, c.h);
        RECT window{};
        Ask(near, "Insufficient Memory!", nullptr, MB_OK, [&](const tagBOXSEEN& s) {
            window = s.window;
            QueueTap(VK_RETURN);
        });
        EXPECT_PRED2(SameRect, window, c.window) << Show(window);
        DestroyWindow(near);
    }
}

// ---- buttons and answers ----

struct tagTYPECASE {
    UINT type;
    std::vector<int> ids;
    std::vector<std::string> texts;
    int defaultResult;
};

const tagTYPECASE TypeTbl[] = {
    {MB_OK, {IDOK}, {"Ok"}, IDOK},
    {MB_OKCANCEL, {IDOK, IDCANCEL}, {"Ok", "Cancel"}, IDCANCEL},
    {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}, {"&Abort", "&Retry", "&Ignore"}, IDIGNORE},
    {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}, {"&Yes", "&No", "Cancel"}, IDCANCEL},
    {MB_YESNO, {IDYES, IDNO}, {"&Yes", "&No"}, IDNO},
    {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, {"&Retry", "Cancel"}, IDCANCEL},
    {6, {IDOK}, {"Ok"}, IDOK},  // types past the last are Ok boxes
    {15, {IDOK}, {"Ok"}, IDOK},
};

TEST_F(MsgBox, EachTypeShowsItsButtonsAndAnswersWithTheOnePressed)
{
    for (const tagTYPECASE& c : TypeTbl) {
        for (size_t k = 0; k < c.ids.size(); ++k) {
            SCOPED_TRACE("type " + std::to_string(c.type) + ", button " + std::to_string(k));
            tagBOXSEEN seen;
            int answer = Ask("Question?", nullptr, MB_ICONQUESTION | c.type, [&](const tagBOXSEEN& s) {
                seen = s;
                ClickItem(s, c.ids[k]);
            });
            EXPECT_EQ(answer, c.ids[k]);
            EXPECT_EQ(seen.buttonRow, c.ids);
            EXPECT_EQ(seen.buttonTexts, c.texts);
            EXPECT_EQ(seen.focusId, c.ids[0]);  // the first button is the default
        }
    }
}

TEST_F(MsgBox, WithoutButtonsAnyKeyOrClickGivesTheTypesDefault)
{
    int n = 0;
    for (const tagTYPECASE& c : TypeTbl) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        int way = n++ % 4;
        tagBOXSEEN seen;
        int answer = Ask("Working...", nullptr, kMsgNoButtons | MB_ICONASTERISK | c.type, [&](const tagBOXSEEN& s) {
            seen = s;
            POINT inside{4, 4};  // the margin of the client area
            ClientToScreen(s.box, &inside);
            switch (way) {
            case 0: QueueTap('X'); break;
            case 1: QueueClick(inside.x, inside.y); break;
            case 2: QueueClick(inside.x, inside.y, backend::MouseButton::Right); break;
            case 3: ClickItem(s, kMsgTextItem, backend::MouseButton::Middle); break;  // the text lets clicks through
            }
        });
        EXPECT_EQ(answer, c.defaultResult);
        EXPECT_TRUE(seen.buttonRow.empty());
    }
    // Escape and Enter are keys like any other here.
    EXPECT_EQ(Ask("Working...", nullptr, kMsgNoButtons | MB_YESNO, [&](const tagBOXSEEN&) { QueueTap(VK_ESCAPE); }),
              IDNO);
    EXPECT_EQ(Ask("Working...", nullptr, kMsgNoButtons | MB_OKCANCEL, [&](const tagBOXSEEN&) { QueueTap(VK_RETURN); }),
              IDCANCEL);
}

TEST_F(MsgBox, EscapeAndCloseAnswerCancel)
{
    EXPECT_EQ(Ask("Insufficient Memory!", nullptr, MB_OK, [&](const tagBOXSEEN&) { QueueTap(VK_ESCAPE); }), IDCANCEL);
    EXPECT_EQ(Ask("Really?", nullptr, MB_YESNO,
                  [&](const tagBOXSEEN& s) { PostMessage(s.box, WM_SYSCOMMAND, SC_CLOSE, 0); }),
              IDCANCEL);
}

TEST_F(MsgBox, DefButton2MakesNoTheDefaultWithTheFocus)
{
    tagBOXSEEN seen;
    COLORREF innerFrame[2] = {};
    int answer = Ask("Replace it?", nullptr, MB_YESNO | MB_DEFBUTTON2, [&](const tagBOXSEEN& s) {
        seen = s;
        // The default button's second black frame, one pixel inside the first.
        HDC dc = GetDC(s.box);
        for (int k = 0; k < 2; ++k) {
            RECT r = s.items.at(s.buttonRow[k]);
            POINT p{r.left + 1, (r.top + r.bottom) / 2};
            ScreenToClient(s.box, &p);
            innerFrame[k] = GetPixel(dc, p.x, p.y);
        }
        ReleaseDC(s.box, dc);
        headless->writeScreenshotPng(dvtest::ScreenshotPath("msgbox_defbutton2.png"));
        QueueTap(VK_RETURN);
    });
    EXPECT_EQ(answer, IDNO);
    EXPECT_EQ(seen.focusId, IDNO);
    EXPECT_NE(innerFrame[0], RGB(0, 0, 0));
    EXPECT_EQ(innerFrame[1], RGB(0, 0, 0));
}

TEST_F(MsgBox, SystemModalBoxesUseTheirOwnTemplate)
{
    for (UINT modality : {0u, MB_SYSTEMMODAL}) {
        LONG_PTR style = 0;
        Ask("Disk full", nullptr, modality, [&](const tagBOXSEEN& s) {
            style = GetWindowLong(s.box, GWL_STYLE);
            QueueTap(VK_RETURN);
        });
        EXPECT_EQ((style & DS_SYSMODAL) != 0, modality != 0);
        EXPECT_TRUE(style & WS_CAPTION);
    }
}

// ---- pictures ----

TEST_F(MsgBox, IconsAreDrawnFromTheirPicturesAndUnknownOnesLeaveTheSpaceEmpty)
{
    struct {
        UINT flags;
        const char* text;
        WORD picture;  // 0: the space stays empty
        const char* file;
    } boxes[] = {
        {MB_ICONHAND | MB_OK, "Insufficient Memory!", 1500, "msgbox_stop.png"},
        {MB_ICONQUESTION | MB_YESNOCANCEL, "Save Bitmap?", 1501, "msgbox_question.png"},
        {MB_ICONEXCLAMATION | MB_ABORTRETRYIGNORE, "The printer is not ready.", 1502, "msgbox_exclamation.png"},
        {MB_ICONASTERISK | MB_OKCANCEL, "The image is\nlarger than the screen.", 1503, "msgbox_information.png"},
        {MB_ICONQUESTION | MB_YESNO, "Replace the pattern file?", 1501, "msgbox_yesno.png"},
        {MB_ICONHAND | MB_RETRYCANCEL, "Cannot write the file.", 1500, "msgbox_retrycancel.png"},
        {0x50 | MB_OK, "Icon value 5", 0, "msgbox_icon5.png"},
    };
    int bitmaps = DvLiveObjectCount(DVOBJ_BITMAP), dcs = DvLiveObjectCount(DVOBJ_DC),
        fonts = DvLiveObjectCount(DVOBJ_FONT), windows = DvLiveObjectCount(DVOBJ_WINDOW);
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.file);
        Ask(b.text, nullptr, b.flags, [&](const tagBOXSEEN& s) {
            std::string path = dvtest::ScreenshotPath(b.file);
            EXPECT_TRUE(headless->writeScreenshotPng(path));
            EXPECT_EQ(IconPixelsOtherThan(s.box, s.items.at(kMsgIconItem), b.picture), 0);
            QueueTap(VK_ESCAPE);
        });
    }
    EXPECT_EQ(DvLiveObjectCount(DVOBJ_BITMAP), bitmaps);
    EXPECT_EQ(DvLiveObjectCount(DVOBJ_DC), dcs);
    EXPECT_EQ(DvLiveObjectCount(DVOBJ_FONT), fonts);
    EXPECT_EQ(DvLiveObjectCount(DVOBJ_WINDOW), windows);
}

// ---- boxes inside boxes ----

// A box opened while another waits (a timer's or another window's message) answers for itself;
// the first keeps its own picture, text and answer.
TEST_F(MsgBox, BoxInsideABoxKeepsEachOnesRequest)
{
    HWND other = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 200, 120);
    int inner = 0;
    tagBOXSEEN outerAfter, innerSeen;
    int outer = Ask("Printing page 1", nullptr, kMsgNoButtons | MB_ICONHAND | MB_YESNO, [&](const tagBOXSEEN& first) {
        inner = Ask(other, "Save Bitmap?", "Dravelin", MB_ICONQUESTION | MB_YESNOCANCEL, [&](const tagBOXSEEN& s) {
            innerSeen = s;
            ClickItem(s, IDYES);
        });
        InvalidateRect(first.box, nullptr, TRUE);
        Pump();
        outerAfter = Seen(first.box);
        EXPECT_EQ(IconPixelsOtherThan(first.box, first.items.at(kMsgIconItem), 1500), 0);  // still the stop sign
        POINT inside{4, 4};
        ClientToScreen(first.box, &inside);
        QueueClick(inside.x, inside.y);
    });
    EXPECT_EQ(inner, IDYES);
    EXPECT_EQ(innerSeen.text, "Save Bitmap?");
    EXPECT_EQ(innerSeen.buttonRow, (std::vector<int>{IDYES, IDNO, IDCANCEL}));
    EXPECT_EQ(outer, IDNO);  // its own default, not the inner box's answer
    EXPECT_EQ(outerAfter.text, "Printing page 1");
    EXPECT_EQ(outerAfter.caption, "Error");
    EXPECT_TRUE(outerAfter.buttonRow.empty());
}

// ---- bad input ----

TEST_F(MsgBox, BadInputShowsNoBoxOrAnEmptyOne)
{
    EXPECT_EQ(MetalMsgBox(reinterpret_cast<HWND>(0x7777), "Stale owner", nullptr, MB_OK), 0);
    tagBOXSEEN seen;
    EXPECT_EQ(Ask(nullptr, nullptr, MB_OKCANCEL | MB_DEFBUTTON3, [&](const tagBOXSEEN& s) {
                  seen = s;
                  QueueTap(VK_RETURN);
              }),
              IDOK);  // a default past the row falls back to the first button
    EXPECT_EQ(seen.text, "");
    EXPECT_EQ(seen.focusId, IDOK);
    // Programs without windows answer through the hook.
    METALMSGHOOK previous = SetMetalMsgBoxHook([](HWND, LPCSTR, LPCSTR, UINT) { return IDRETRY; });
    EXPECT_EQ(MetalMsgBox(owner, "Hooked", nullptr, MB_RETRYCANCEL), IDRETRY);
    SetMetalMsgBoxHook(previous);
}

}  // namespace
