int highTestingValue() { return 3; }
