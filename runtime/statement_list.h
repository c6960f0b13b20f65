// A text of several statements prepared as one (PREPARE of "insert ...;
// delete ..."): each EXECUTE runs them in order, with the placeholders of
// all of them numbered through, and stops at the first that fails. Texts
// where that has no meaning are refused: one of the statements returns rows
// or names a cursor's current row, or makes or drops a database.
#pragma once

#include "runtime/backend.h"

// Prepares text on db: a single statement as the backend prepares it, else
// the list of its statements; nullptr and the failure when it cannot.
backend_statement* prepare_text(backend_connection& db, const std::string& text,
                                rt_failure* failure, bool row_id = false);
