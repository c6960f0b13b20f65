$include<stdio.h>;
