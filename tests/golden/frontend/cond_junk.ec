$ifdef X junk;
int skipped;
$endif;
int kept;
