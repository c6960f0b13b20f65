// Storage and defaults of the run settings and run state; see run_state.h.
#include "dunlin/base/run_state.h"

char input_name[path_buffer_size] = "";
char base_name[path_buffer_size] = "";
char stem[path_buffer_size] = "";
char output_name[path_buffer_size] = "";
char ic_name[path_buffer_size] = "";
char work_file_1[path_buffer_size] = "";
char work_file_2[path_buffer_size] = "";
char output_temp[path_buffer_size + 8] = "";
char ic_temp[path_buffer_size + 8] = "";

std::FILE* input_stream = nullptr;
std::FILE* output_stream = nullptr;
int run_failed = 0;
