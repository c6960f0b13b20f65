/*
 * showcase.h - what a demonstration routine of showcase uses.
 *
 * Every text a demonstration shows is a key ("!" and a message number) of
 * the catalog showcase.iem: STRCPY copies a key's text into a buffer (the
 * source viewer shows it as strcpy with the text itself), out_printf looks
 * a key up, replaces its escapes and writes the formatted line to
 * outfile.txt. The three checks report the status of the last statement.
 * The input helpers ask the person at the screen, or take the first valid
 * answer when no one is there.
 */
#ifndef SHOWCASE_H
#define SHOWCASE_H

#include <stddef.h>

#define SC_SLOT 80    /* a name or caption slot */
#define SC_TEXT 256   /* an output line's text before formatting */
#define SC_MANU_LEN 3 /* a manufacturer code */
#define SC_QUERY 255  /* a query typed into the SQL entry dialog */

/* The text of a key into an 80-byte slot, without its final newline. */
void key_text(const char* key, char* slot);
/* The text of a key (up to 256 bytes) into buf of size bytes. */
void key_text_n(const char* key, char* buf, size_t size);
#define STRCPY(dst, key) key_text_n((key), (dst), sizeof(dst))

/* Formats the key's text with the arguments and appends it to outfile.txt. */
void out_printf(const char* key, ...);

/* After a statement: the error check, the warning check, and the full check
 * (-1 on an error, 100 at the end of the rows, else 0). */
void err_chk(void);
void warn_chk(void);
int full_chk(const char* name);

/* Asks a manufacturer code until one of the nine is given; code receives
 * it in upper case. */
void ask_manu_code(char code[SC_MANU_LEN + 1]);
/* Asks whether to type a query; 1 and the query in query when one was
 * typed, 0 otherwise. */
int ask_query(char query[SC_QUERY + 1]);
/* The row confirmation: 1 when the answer is Yes. */
int confirm_row(int row, const char* descr, const char* price, const char* third);
int confirm_text(const char* text);
/* A message box of two keys, text and caption. */
void show_box(const char* text_key, const char* caption_key);
/* A file of the demonstrations (a source, or a file one reads): the one
 * in the current directory, else the copy installed beside the program. */
const char* sc_data_file(const char* name);
/* Starts one of the kit's programs without waiting for it. */
void start_kit_program(const char* name);

#endif
