/* Stub of the device-side library's types and start-up for host builds of program blocks. */
#ifndef GMLIB_H
#define GMLIB_H

typedef unsigned char uchar;
typedef unsigned int uint;

/* One received frame. */
typedef struct DataFrame {
    unsigned long id;
    uchar length;
    uchar data[8];
} DataFrame;

void initialize(int argc, char *argv[]);
void EventLoop(void);

#endif
