#pragma once

#include <List.h>
#include <Point.h>
#include <Rect.h>
#include <View.h>

class BFont;
class BMessage;
class CLVColumn;
class ColumnListView;

// A maximal run of consecutive columns in display order, shown or hidden, in which every column but the last has
// CLV_MOVE_WITH_RIGHT: the columns that move together when a header cell is dragged.
struct CLVDragGroup {
	int32 firstIndex;            // display-list index of the group's first column
	int32 lastIndex;             // display-list index of its last column
	float beginX;                // fBeginX of the first shown column; -1.0 when none is shown
	float endX;                  // fEndX of the last shown column; -1.0 when none is shown
	CLVColumn* lastShownColumn;  // NULL when none is shown
	bool allPinnedToStart;       // every column, shown or not, has CLV_PIN_TO_START
	bool allPinnedToEnd;         // every column has CLV_PIN_TO_END
	bool anyShown;
	uint32 combinedFlags;  // OR of the columns' CLV_FIXED_POSITION, CLV_PIN_TO_START and CLV_PIN_TO_END
};

// The strip of column headers above a ColumnListView. It shares the list's horizontal coordinates: a column's
// header cell spans the same fBeginX to fEndX as its cells in the list.
class CLVColumnLabelView : public BView {
public:
	CLVColumnLabelView(BRect frame, ColumnListView* parent, const BFont* font);
	~CLVColumnLabelView() override;

	void MessageReceived(BMessage* message) override;
	void Draw(BRect update_rect) override;
	void MouseDown(BPoint where) override;

	// Rebuilds fDragGroups from the display order and the columns' current positions and flags, then checks a
	// gesture under way against the columns as they are now (RevalidateGesture).
	void UpdateDragGroups();

protected:
	// Finds the group holding fActiveColumn, its shown neighbours, whether it may move past them (pinning), and
	// the mouse x beyond which it jumps in front of or behind them.
	void SetSnapMinMax();
	// Moves the dragged group in front of the group at position in fDragGroups (position may equal the number
	// of groups: to the end), lays the columns out again and tells the list. Invalidates nothing.
	void ShiftDragGroup(int32 position);

	// Interaction state, derived from three members (State() names it):
	//
	//   state      fActiveColumn   fDragging   fResizing
	//   Idle       NULL            any         any
	//   Pressed    a column        false       false
	//   Dragging   a column        true        false
	//   Resizing   a column        false       true
	//
	// MouseDown starts a gesture and a mouse watcher; the watcher's messages (move, down and up are handled
	// alike: only "buttons" decides) drive it in MessageReceived. "primary" is the primary button alone. A press
	// whose release is queued already counts with the buttons of its own message (the queue reports none), so a
	// fast click is a click.
	//
	//   from        event                                        action                                 to
	//   Idle        press on a cell (beyond the border reach)    SetSnapMinMax, grab offset, label      Pressed
	//                                                            blue, start the watcher
	//   Idle        press within 2 px of a border whose          grab offset, border blue, start the    Resizing
	//               column lacks CLV_FIXED_WIDTH                 watcher
	//   Idle        other buttons, no column under the press,    nothing                                Idle
	//               left reach of the first shown column,
	//               border of a CLV_FIXED_WIDTH column
	//   Pressed,    the watcher cannot be started                drop the press                         Idle
	//   Resizing
	//   Pressed     primary, within 2 px sideways of the press   remember the position                  Pressed
	//   Pressed     primary, farther, the group has a            redraw the cell; no sort follows       Idle
	//               CLV_FIXED_POSITION column
	//   Pressed     primary, farther                             no outline yet, drag step              Dragging
	//   Pressed     released                                     sort call if CLV_SORTABLE, label       Idle
	//   Dragging    primary, x changed                           drag step: jumps, outline              Dragging
	//   Dragging    released                                     erase the outline; the order stays     Idle
	//   Resizing    primary, x changed                           SetWidth at the grab offset            Resizing
	//   Resizing    released                                     border grey again; the width stays     Idle
	//   not Idle    any other button state                       as released, but no sort call          Idle
	//   not Idle    MouseDown                                    redraw the header, then as from Idle   per press
	//   any         the list's columns change (ColumnsChanged)   the list ends the gesture              Idle
	//   not Idle    a column shown, hidden or resized: the       outline off, cell redrawn              Idle
	//               gesture's column is hidden or gone, or a
	//               resized column has CLV_FIXED_WIDTH
	//   Pressed,    a column shown, hidden or resized,           groups and limits taken again,         same
	//   Dragging    otherwise                                    outline moved
	//   Resizing    a column shown, hidden or resized,           nothing: it reads the live width       Resizing
	//               otherwise
	//   Idle        watcher message                              dropped                                Idle
	//
	// Draw reads the state to highlight the pressed label, to close and colour the border being resized and to
	// draw the outline of a dragged group.
	float fFontAscent;         // ceiling of the header font's ascent, in whole pixels
	BList* fDisplayList;       // the list view's display-order column list; not owned
	CLVColumn* fActiveColumn;  // the column pressed, dragged or resized; NULL when idle
	BPoint fLastMousePos;      // the mouse position handled last
	BPoint fPressPos;          // where the current press began
	bool fDragging;
	bool fResizing;
	BList fDragGroups;         // CLVDragGroup records, owned, in display order
	int32 fDraggedGroupIndex;  // index in fDragGroups of the group holding fActiveColumn; -1 if none
	CLVDragGroup* fDraggedGroup;
	CLVDragGroup* fGroupBefore;  // nearest group before it with a shown column; NULL if none
	CLVDragGroup* fGroupAfter;   // nearest group after it with a shown column; NULL if none
	int32 fGroupBeforeIndex;     // -1 when the dragged group may not move in front of fGroupBefore
	int32 fGroupAfterIndex;      // -1 when the dragged group may not move behind fGroupAfter
	float fDragGrabOffset;       // at the press: mouse x minus the dragged group's beginX
	float fResizeGrabOffset;     // at the press: mouse x minus the resized column's fEndX
	float fDragGroupWidth;       // the dragged group's endX - beginX
	float fOutlineLeft;          // left x of the drag outline drawn last; -1.0 when none is on screen
	float fOutlineRight;         // right x of that outline; -1.0 when none
	float fSnapMin;              // mouse x left of which the group jumps in front of fGroupBefore; -1.0: never
	float fSnapMax;              // mouse x right of which the group jumps behind fGroupAfter; -1.0: never
	ColumnListView* fParent;     // the owning list view; not owned

private:
	friend class ColumnListView;
	friend class CLVColumn;

	// Presses the options of the list view turn on (CLVColumnLabelViewOptions.cpp): a double click on a border
	// with CLV_OPTION_AUTO_SIZE_ON_DOUBLE_CLICK, a secondary press with CLV_OPTION_HEADER_MENU. True when the
	// press was taken.
	bool HandleOptionalPress(BPoint where);
	CLVColumn* BorderColumnAt(float x) const;
	bool OpenHeaderMenu(BPoint where);
	void DrawSortMark(CLVColumn* column, BRect interior);

	enum InteractionState {
		kIdle,
		kPressed,
		kDragging,
		kResizing
	};
	InteractionState State() const;

	// Presses.
	uint32 ButtonsOfThisPress() const;
	CLVColumn* ShownColumnAt(float x, int32* displayIndex) const;
	CLVColumn* ShownColumnBefore(int32 displayIndex) const;
	bool BeginResize(CLVColumn* column, BPoint where);
	bool BeginPress(CLVColumn* column, BPoint where);

	// Columns changed under a gesture.
	void RebuildDragGroups();
	void ForgetGesture();
	void EndGesture();
	void RevalidateGesture();
	void InvalidateAfterJump(uint32 rebuildsBefore, float left, float right, bool joinedRight, CLVColumn* rightColumn);

	// Watcher messages, by button state.
	void FollowPointer(BPoint where);
	void FinishGesture(bool released, int32 modifiers);
	void ClickColumn(CLVColumn* column, int32 modifiers);

	// Dragging.
	void DragStep(BPoint where);
	void JumpInFront();
	void JumpBehind();
	void InvalidateSwappedSpan(float left, float right, bool joinedRight, CLVColumn* rightColumn);
	void MoveOutline(float mouseX);
	void EraseOutline();
	void InvalidateOutlineLines(float left, float right, float left2, float right2);
	// Left x of the drag outline for a mouse x; Draw and the drag step share it.
	float OutlineLeftFor(float mouseX) const;
	void AppendGroupColumns(BList* columns, int32 firstGroup, int32 endGroup) const;

	// The list's display-order column and a drag group, by index; NULL past either end.
	CLVColumn*
	DisplayedColumnAt(int32 displayIndex) const
	{
		return static_cast<CLVColumn*>(fDisplayList->ItemAt(displayIndex));
	}
	CLVDragGroup*
	DragGroupAt(int32 index) const
	{
		return static_cast<CLVDragGroup*>(fDragGroups.ItemAt(index));
	}

	BRect CellOf(const CLVColumn* column) const;
	BRect InteriorOf(const CLVColumn* column) const;

	bool IsSortKey(const CLVColumn* column) const;
	bool IsMergedRight(int32 displayIndex) const;
	void DrawColumnCell(CLVColumn* column, BRect bounds, bool prevMerged, bool mergedRight);
	void DrawOpenArea(BRect bounds, float lastEnd);
	void DrawDragOutline(BRect bounds);

	uint32 fDragGroupRebuilds;  // counts rebuilds of the drag groups; tells a drag step whether a hook changed columns

	CLVColumnLabelView(const CLVColumnLabelView&);
	CLVColumnLabelView& operator=(const CLVColumnLabelView&);
};
