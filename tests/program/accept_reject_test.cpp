// Accepting and rejecting in every mode: Esc brings back every pixel, Enter commits them and
// marks the image changed only when it changed; the outline's way back to where it was lifted;
// an open polygon is never committed; and a drag step that restores only what the step before it
// drew ends with the same pixels as drawing the shape once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "edit_test_frame.h"

namespace {

using backend::MouseButton;
using edittest::Rows;

const Rows Picture = {"WWWWWWWWWWWW", "WRRRRWWWBBWW", "WRGGRWWWBBWW", "WRRRRWWWWWWW",
                      "WWWWWWWWWWWW", "WWWWWWWWWWWW", "WWWWWWWWWWWW", "WWWWWWWWWWWW"};

class AcceptReject : public edittest::EditFrame {
public:
    Rows Screen()
    {
        const int p = GetPelSz(View());
        Rows shown = viewtest::ClientArt(Wnd(), 0, 0, Image()->width * p, Image()->height * p), cells;
        for (size_t y = 0; y < shown.size(); y += static_cast<size_t>(p)) {
            std::string row;
            for (size_t x = 0; x < shown[y].size(); x += static_cast<size_t>(p))
                row += shown[y][x];
            cells.push_back(row);
        }
        return cells;
    }
};

struct tagEDITCASE {
    const char* what;
    UINT mode;
    std::function<void(AcceptReject*)> edit;
    bool changes;  // Enter marks the image altered
};

// Every mode's edit goes with Esc and stays with Enter.
TEST_F(AcceptReject, EscBringsBackEveryPixelAndEnterKeepsThemInEveryMode)
{
    const tagEDITCASE cases[] = {
        {"three Draw strokes", IDM_DRAW, [](AcceptReject* t) {
             t->Drag({0, 0}, {6, 0});
             t->Drag({0, 5}, {4, 7});
             t->ClickAt(10, 6, MouseButton::Right);
         }, true},
        {"two Erase squares", IDM_ERASE, [](AcceptReject* t) {
             SetCurrColor(0, 9);
             SetCurrColor(1, 13);
             t->ClickAt(2, 2);
             t->ClickAt(9, 2);
         }, true},
        {"a Paint fill", IDM_PAINT, [](AcceptReject* t) { t->ClickAt(2, 2); }, true},
        {"a line", IDM_LINE, [](AcceptReject* t) { t->Drag({0, 7}, {11, 0}); }, true},
        {"a box", IDM_BOX, [](AcceptReject* t) { t->Drag({3, 3}, {10, 6}); }, true},
        {"a circle", IDM_CIRCLE, [](AcceptReject* t) { t->Drag({3, 3}, {10, 6}); }, true},
        {"a polygon", IDM_IRREGULAR, [](AcceptReject* t) {
             t->Drag({1, 1}, {9, 1});
             t->ClickAt(9, 6);
             t->ClickAt(1, 1);
         }, true},
        {"an outline lifted and moved", IDM_OUTLINE, [](AcceptReject* t) {
             t->Drag({1, 1}, {4, 3});
             t->Drag({2, 2}, {7, 5});
         }, true},
        {"an outline lifted and set down again", IDM_OUTLINE, [](AcceptReject* t) { t->Drag({1, 1}, {4, 3}); },
         false},
        {"placed text", IDM_TEXT, [](AcceptReject* t) {
             HBITMAP text = MakeScreenBM(2, 2);
             edittest::PaintBitmapArt(text, {"##", "##"});
             t->MoveOver(6, 6);
             SetCapture(t->Wnd());
             MouseCaptured = 1;
             EditWnd = t->Wnd();
             PlaceText(t->View(), {6, 6}, text);
             t->ReleaseAt(6, 6);
         }, true},
    };
    for (const tagEDITCASE& c : cases) {
        for (bool accept : {false, true}) {
            OpenArt(Picture, 2);
            Choose(c.mode);
            c.edit(this);
            const Rows edited = Working();
            EXPECT_TRUE(edited != Picture || !c.changes) << c.what;
            if (accept) {
                Enter();
                EXPECT_EQ(Committed(), edited) << c.what;
                EXPECT_EQ(Working(), edited) << c.what;
                EXPECT_EQ(Altered(), c.changes) << c.what;
            } else {
                Esc();
                MoveOver(20, 4);  // over the velvet: the erase square goes too
                EXPECT_EQ(Working(), Picture) << c.what;
                EXPECT_EQ(Committed(), Picture) << c.what;
                EXPECT_EQ(Screen(), Picture) << c.what << ": the view shows it";
                EXPECT_FALSE(Altered()) << c.what;
            }
            EXPECT_FALSE(RolledOver()) << c.what;
            EXPECT_EQ(Phase(), kPhaseIdle) << c.what;
            EXPECT_EQ(GetSaveLite(), accept && c.changes) << c.what;
            CloseView(0);
        }
    }
}

TEST_F(AcceptReject, AcceptingWithNothingPendingChangesNothing)
{
    OpenArt(Picture, 1);
    for (UINT mode = IDM_FIRSTMODE; mode <= IDM_LASTMODE; ++mode) {
        Choose(mode);
        Enter();
        Esc();
    }
    EXPECT_FALSE(Altered());
    EXPECT_EQ(Working(), Picture);
    EXPECT_EQ(GetSaveLite(), 0);
}

// A selection released off the image lifts only what lies on it, and Esc fills its hole again.
TEST_F(AcceptReject, ASelectionEndingOffTheImageIsCutToItAndGoesBack)
{
    OpenArt(Picture, 1);
    SetCurrColor(1, 12);
    PressAt(4, 3);
    Phase1Proc(View(), {-3, -2});  // the pointer above and left of the image
    const POINT pointer = At(4, 3);
    Release(pointer.x, pointer.y);  // no move on the way
    ASSERT_EQ(Phase(), kPhasePending);
    EXPECT_EQ(Image()->from.x, 0);
    EXPECT_EQ(Image()->from.y, 0);
    EXPECT_TRUE(OutlineLifted);
    EXPECT_EQ(Committed()[0].substr(0, 5), "BBBBB") << "the hole, in the right colour";
    Drag({1, 1}, {6, 5});
    Esc();
    EXPECT_EQ(Working(), Picture);
    EXPECT_EQ(Committed(), Picture);
}

// After an accept the outline's origin is old news: a new selection rejected restores nothing
// from it.
TEST_F(AcceptReject, RejectingANewSelectionPutsNothingBackFromAnAcceptedOutline)
{
    OpenArt(Picture, 1);
    SetCurrColor(1, 12);
    Drag({1, 1}, {4, 3});
    Drag({2, 2}, {8, 5});
    Enter();
    const Rows accepted = Working();
    PressAt(9, 6);
    MoveOver(11, 7);
    Esc();  // the selection is still being dragged
    ReleaseAt(11, 7);
    EXPECT_EQ(Working(), accepted);
    EXPECT_EQ(Committed(), accepted);
}

// An open polygon was never finished: accepting it in any way drops it, guide line and all,
// and lets the mouse go.
TEST_F(AcceptReject, AnOpenPolygonIsDroppedNotCommitted)
{
    const std::pair<const char*, std::function<void(AcceptReject*)>> accepts[] = {
        {"Enter", [](AcceptReject* t) { t->Enter(); }},
        {"another mode", [](AcceptReject* t) { t->Choose(IDM_BOX); }},
        {"the Accept command", [](AcceptReject* t) { SendMessage(t->Wnd(), WM_COMMAND, IDM_ACCEPT, 0); }},
    };
    for (const auto& [what, accept] : accepts) {
        OpenArt(Picture, 1);
        Choose(IDM_IRREGULAR);
        SetCurrColor(0, -1);  // the outline shows as a black guide line
        Drag({1, 5}, {9, 5});
        ClickAt(9, 7);
        ASSERT_NE(Working(), Picture);
        accept(this);
        Pump();
        EXPECT_EQ(Working(), Picture) << what;
        EXPECT_EQ(Committed(), Picture) << what;
        EXPECT_EQ(Screen(), Picture) << what;
        EXPECT_EQ(GetCapture(), nullptr) << what;
        EXPECT_EQ(MouseCaptured, 0) << what;
        EXPECT_FALSE(Altered()) << what;
        EXPECT_FALSE(RolledOver()) << what;
        CloseView(0);
    }
}

// Opening another image's view accepts the pending edit of the image left, polygon or shape.
TEST_F(AcceptReject, ActivatingAnotherImageAcceptsTheEditOfTheImageLeft)
{
    OpenArt(Picture, 1);
    Choose(IDM_BOX);
    Drag({3, 3}, {10, 6});
    const Rows boxed = Working();
    OpenArt(edittest::Plain(6, 6), 1);
    EXPECT_EQ(edittest::BitmapArt(BmpTbl[0].hCommitted, 0, 0, 12, 8), boxed);
    EXPECT_TRUE(BmpTbl[0].flags & kAltered);
    EXPECT_EQ(EditPhase(&BmpTbl[0]), kPhaseIdle);
}

// Each drag step restores only what the step before it drew; after any path the image holds
// exactly the shape drawn once, whatever pen.
TEST_F(AcceptReject, ADragEndsWithTheSamePixelsAsTheShapeDrawnOnce)
{
    const std::vector<POINT> path = {{20, 15}, {2, 2}, {38, 3}, {37, 28}, {1, 29}, {25, 0}, {0, 15}, {31, 22}};
    for (UINT mode : {IDM_LINE, IDM_BOX, IDM_CIRCLE}) {
        for (int pen : {1, 3, 8}) {
            SetPenSzDisp(pen);
            OpenArt(edittest::Plain(40, 30, 'R'));
            Choose(mode);
            SetCurrColor(1, 12);
            std::vector<POINT> points = {{20, 15}};
            points.insert(points.end(), path.begin(), path.end());
            DragThrough(points);
            const Rows dragged = Working();
            CloseView(0);
            OpenArt(edittest::Plain(40, 30, 'R'));
            Choose(mode);
            Drag({20, 15}, path.back());
            EXPECT_EQ(dragged, Working()) << "mode " << mode << ", pen " << pen;
            CloseView(0);
        }
    }
}

// A pending polygon's vertices are handles: dragged around, the polygon ends as drawn once there.
TEST_F(AcceptReject, APolygonsVertexDraggedAroundLeavesNothingBehind)
{
    auto polygon = [this](POINT third) {
        Choose(IDM_IRREGULAR);
        SetCurrColor(1, 12);
        SetPenSzDisp(3);
        Drag({5, 5}, {30, 5});
        ClickAt(third.x, third.y);
        ClickAt(5, 5);
    };
    OpenArt(edittest::Plain(40, 30, 'R'));
    polygon({30, 25});
    DragThrough({{30, 25}, {2, 28}, {39, 29}, {10, 2}, {20, 20}});
    EXPECT_EQ(Phase(), kPhasePending);
    const Rows dragged = Working();
    CloseView(0);
    OpenArt(edittest::Plain(40, 30, 'R'));
    polygon({20, 20});
    EXPECT_EQ(dragged, Working());
}

}  // namespace
