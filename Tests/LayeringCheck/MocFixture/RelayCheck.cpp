int relay(int value);

// Exits with 0 when the signal reached its connection.
int main() {
    return relay(7) == 7 ? 0 : 1;
}
