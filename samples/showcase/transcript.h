/*
 * transcript.h - the lines a run without a person writes for what the
 * program shows: message boxes and started programs, texts with C escapes.
 */
#ifndef SHOWCASE_TRANSCRIPT_H
#define SHOWCASE_TRANSCRIPT_H

#include "front.h"

#include <stdio.h>

void transcript_box(FILE* out, const char* caption, const char* text, enum sc_icon icon,
                    enum sc_buttons buttons);
void transcript_start(FILE* out, const char* command_line);

#endif
