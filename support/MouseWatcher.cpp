#include "MouseWatcher.h"

#include <InterfaceDefs.h>
#include <Looper.h>
#include <Message.h>
#include <Messenger.h>
#include <View.h>

namespace {

const bigtime_t kSamplePeriod = 50000;

}  // namespace

thread_id
StartMouseWatcher(BView* view)
{
	BMessenger* messenger = new BMessenger(view, NULL, NULL);
	const thread_id thread = spawn_thread(MouseWatcher, "MouseWatcher", B_NORMAL_PRIORITY, messenger);
	if (thread == B_NO_MORE_THREADS || thread == B_NO_MEMORY) {
		delete messenger;
		return thread;
	}
	resume_thread(thread);
	return thread;
}

// Each pass locks the window, reads the mouse, unlocks, and only then posts: posting never happens under the
// window lock. The reference is the first sample and is never refreshed, so once the pointer has left its
// starting point a move message goes out on every pass; receivers compare with what they handled last.
int32
MouseWatcher(void* data)
{
	BMessenger* messenger = static_cast<BMessenger*>(data);

	BMessage message;
	message.AddPoint("where", BPoint(0, 0));
	message.AddInt32("buttons", 0);
	message.AddInt32("modifiers", 0);

	bool first = true;
	BPoint referenceWhere;
	uint32 referenceButtons = 0;
	for (;;) {
		if (!messenger->LockTarget())
			break;
		BLooper* looper = NULL;
		BView* view = dynamic_cast<BView*>(messenger->Target(&looper));
		if (view == NULL) {
			if (looper != NULL)
				looper->Unlock();
			break;
		}

		BPoint where;
		uint32 buttons = 0;
		view->GetMouse(&where, &buttons, false);
		const uint32 keys = modifiers();
		if (first) {
			referenceWhere = where;
			referenceButtons = buttons;
			first = false;
		}

		bool post = true;
		if (buttons == 0)
			message.what = MW_MOUSE_UP;
		else if (buttons != referenceButtons)
			message.what = MW_MOUSE_DOWN;
		else if (where != referenceWhere)
			message.what = MW_MOUSE_MOVED;
		else
			post = false;
		if (post) {
			message.ReplacePoint("where", where);
			message.ReplaceInt32("buttons", int32(buttons));
			message.ReplaceInt32("modifiers", int32(keys));
		}
		looper->Unlock();

		if (post)
			messenger->SendMessage(&message, (BHandler*)NULL, B_INFINITE_TIMEOUT);
		if (buttons == 0)
			break;
		snooze(kSamplePeriod);
	}

	delete messenger;
	return 0;
}
