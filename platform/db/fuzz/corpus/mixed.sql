select * from t where a = :A and b = ':b' -- :c
 or d = /* :e */ :D