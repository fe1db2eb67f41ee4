import java.nio.file.Path;
import zembrak.host.DemoService;

/** Prints the port of a demo service over the given folders, and serves until its input is closed. */
class ServeFolder {
    public static void main(String[] arguments) throws Exception {
        try (DemoService service = new DemoService(Path.of(arguments[0]), Path.of(arguments[1]))) {
            System.out.println(service.port());
            System.in.read();
        }
    }
}
