int a;
EXEC SQL select a
  from t
