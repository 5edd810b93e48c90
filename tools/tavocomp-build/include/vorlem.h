/* Stub of the device-side library's event handlers, which every program block defines. */
#ifndef VORLEM_H
#define VORLEM_H

#include "gmlib.h"

void OnError(uchar channel, uchar error_type);
void OnFrame(DataFrame *frame, uchar channel);
void OnKey(char character);
void OnStart(long time);
void OnStop(long time);
void OnTimer(uint timerid);
void OnTrigger(long time);
void OnSerial(const void *data, unsigned short datacount);
void OnMsg(char *string);
void OnShutdown(void);

#endif
