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
	thread_id Run() override;
	void Quit() override;
	bool QuitRequested() override;
	virtual void ReadyToRun();
	virtual void ArgvReceived(int32 argc, char** argv);
	virtual void RefsReceived(BMessage* message);
	virtual void AboutRequested();
	virtual void Pulse();
	void MessageReceived(BMessage* message) override;
	void DispatchMessage(BMessage* message, BHandler* handler) override;

	void SetPulseRate(bigtime_t rate);
	bool IsLaunching() const;

private:
	// The application's part of its loop: pulses when they are due.
	class PulseLoop;

	void _Init(const char* signature, status_t* error);
	bigtime_t PulseIfDue(bool messagesPending);

	char* fSignature;
	status_t fInitError;
	bigtime_t fPulseRate;
	bigtime_t fNextPulse;
	bool fReadyToRunSent;
	bool fRunning;
	PulseLoop* fPulseLoop;
};

extern BApplication* be_app;
extern BMessenger be_app_messenger;
