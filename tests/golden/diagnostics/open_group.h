/* Leaves its $ifdef WIDE group open at the file's end. */
int in_header;
$ifdef WIDE;
int wide;
