int mixed_case_name;
