// The second pass's own state between runs. The flags the grammar shares
// with it are in the pass's parse_context (sql/parse.h).
#pragma once

// Forgets the buffered declarations and the file names kept for markers
// (for in-process reruns).
void second_pass_reset();
