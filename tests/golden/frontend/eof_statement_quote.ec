int a;
EXEC SQL select a
  from t where b = 'x
y'
