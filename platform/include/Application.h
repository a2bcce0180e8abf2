#pragma once

// The application object: a looper whose Run() runs the loop in the calling thread until Quit().
// be_app points at it and be_app_messenger targets it while it exists.

#include <AppDefs.h>
#include <Looper.h>
#include <Messenger.h>
#include <SupportDefs.h>

class BApplication : public BLooper {
public:
	// The signature must start with "application/" (else B_BAD_VALUE in error).
	BApplication(const char* signature);
	BApplication(const char* signature, status_t* error);
	virtual ~BApplication();

	status_t InitCheck() const;
	const char* Signature() const;

	// Runs the loop in the calling thread; returns after Quit(). The object is not deleted.
	virtual thread_id Run();
	virtual void Quit();
	virtual bool QuitRequested();
	virtual void ReadyToRun();
	virtual void ArgvReceived(int32 argc, char** argv);
	virtual void RefsReceived(BMessage* message);
	virtual void AboutRequested();
	virtual void Pulse();
	virtual void MessageReceived(BMessage* message);
	virtual void DispatchMessage(BMessage* message, BHandler* handler);

	void SetPulseRate(bigtime_t rate);
	bool IsLaunching() const;

protected:
	virtual bigtime_t LoopHook(bool messagesPending);

private:
	void _Init(const char* signature, status_t* error);

	char* fSignature;
	status_t fInitError;
	bigtime_t fPulseRate;
	bigtime_t fNextPulse;
	bool fReadyToRunSent;
	bool fRunning;
};

extern BApplication* be_app;
extern BMessenger be_app_messenger;
