program Stock;

uses
  Forms,
  DataMod in 'DataMod.pas' {dmStock: TDataModule},
  Main in 'Main.pas' {frmMain},
  Movements in 'Forms\Movements.pas' {frmMovements};

{$R *.res}

begin
  Application.Initialize;
  Application.Title := 'Stock Room';
  Application.CreateForm(TdmStock, dmStock);
  Application.CreateForm(TfrmMain, frmMain);
  Application.CreateForm(TfrmMovements, frmMovements);
  Application.Run;
end.
