int level;
$include include_self.ec;
